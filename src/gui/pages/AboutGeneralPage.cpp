// SPDX-License-Identifier: GPL-3.0-or-later
#include "pages/AboutGeneralPage.h"

#include "text/Resource.h"
#include "widgets/LinkStaticCtrl.h"

#include <QLabel>

#include <iterator>
#include <vector>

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
    LayOutLinkRow();
    OnInitDialog();
}

void CAboutGeneralPage::LayOutLinkRow() {
    // The separators of "Registration | Feedback | News" stand in fixed places, but the links'
    // texts are as wide as the font makes them: each link is laid to its text and each
    // separator between two links at the same distance from both.
    std::vector<QLabel*> separators;
    for (QWidget* pWidget : m_items.All())
        if (auto* pLabel = qobject_cast<QLabel*>(pWidget); pLabel && pLabel->text() == "|")
            separators.push_back(pLabel);
    CLinkStaticCtrl* const row[] = {m_pRegisterLink, m_pFeedbackLink, m_pNewsLink};
    if (separators.size() + 1 != std::size(row))
        return;
    const int nGap = CDialogBuilder::UnitsToPixelsX(1, font());
    int x = m_pRegisterLink->x();
    for (std::size_t i = 0; i < std::size(row); ++i) {
        CLinkStaticCtrl* pLink = row[i];
        pLink->setGeometry(x, pLink->y(), pLink->GetTextWidth(), pLink->height());
        x += pLink->width() + nGap;
        if (i < separators.size()) {
            QLabel* pSeparator = separators[i];
            pSeparator->move(x, pSeparator->y());
            x += pSeparator->width() + nGap;
        }
    }
}

CAboutGeneralPage::~CAboutGeneralPage() = default;

bool CAboutGeneralPage::OnInitDialog() {
    return true;
}

void CAboutGeneralPage::UpdateTask() {}

CLinkStaticCtrl* CAboutGeneralPage::GetLinkCtrl(int nID) const {
    return m_items.Get<CLinkStaticCtrl>(nID);
}
