#include "pages/AboutGeneralPage.h"

#include "text/Resource.h"
#include "widgets/LinkStaticCtrl.h"

namespace {

// One new link for each link control; the builder gives them to the page.
std::map<int, QWidget*> MakeLinks() {
    std::map<int, QWidget*> links;
    for (const int nID : {CAboutGeneralPage::IDC_FEEDBACK_LINK, CAboutGeneralPage::IDC_HOME_LINK,
                          CAboutGeneralPage::IDC_MAIL_LINK, CAboutGeneralPage::IDC_NEWS_LINK,
                          CAboutGeneralPage::IDC_REGISTER_LINK})
        links[nID] = new CLinkStaticCtrl;
    return links;
}

} // namespace

CAboutGeneralPage::CAboutGeneralPage(QWidget* pParent)
    : CPage(IDD_ABOUT, pParent, MakeLinks()),
      m_pFeedbackLink(m_items.Get<CLinkStaticCtrl>(IDC_FEEDBACK_LINK)),
      m_pHomePageLink(m_items.Get<CLinkStaticCtrl>(IDC_HOME_LINK)),
      m_pMailLink(m_items.Get<CLinkStaticCtrl>(IDC_MAIL_LINK)),
      m_pNewsLink(m_items.Get<CLinkStaticCtrl>(IDC_NEWS_LINK)),
      m_pRegisterLink(m_items.Get<CLinkStaticCtrl>(IDC_REGISTER_LINK)) {
    m_pHomePageLink->SetLink(IDS_LINK_HOME);
    m_pRegisterLink->SetLink(IDS_LINK_REGISTER);
    m_pFeedbackLink->SetLink(IDS_LINK_FEEDBACK);
    m_pNewsLink->SetLink(IDS_LINK_NEWS);
    m_pMailLink->SetLink(IDS_LINK_MAIL);
    for (CLinkStaticCtrl* pLink :
         {m_pHomePageLink, m_pRegisterLink, m_pFeedbackLink, m_pNewsLink, m_pMailLink})
        pLink->FitText();
    OnInitDialog();
}

CAboutGeneralPage::~CAboutGeneralPage() = default;

bool CAboutGeneralPage::OnInitDialog() {
    return true;
}

void CAboutGeneralPage::UpdateTask() {}

CLinkStaticCtrl* CAboutGeneralPage::GetLinkCtrl(int nID) const {
    return m_items.Get<CLinkStaticCtrl>(nID);
}
