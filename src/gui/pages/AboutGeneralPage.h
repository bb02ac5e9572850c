// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"
#include "widgets/Page.h"

class CLinkStaticCtrl;

// The page of the About task: the program's icon, name and version, the notice line and five
// links to the product's web pages and its contact address. It has no settings.
class CAboutGeneralPage : public CPage {
public:
    // Control numbers of the page's template.
    using enum AboutIDs::ControlID;

    explicit CAboutGeneralPage(QWidget* pParent = nullptr);
    ~CAboutGeneralPage() override;

    bool OnInitDialog();
    // Nothing to write: the About task has no options.
    void UpdateTask() override;

    // The link bound to control nID (1004 to 1008), or null.
    CLinkStaticCtrl* GetLinkCtrl(int nID) const;

private:
    void LayOutLinkRow();

    // The links, made before the page's controls so that the builder places them.
    CLinkStaticCtrl* m_pFeedbackLink;
    CLinkStaticCtrl* m_pHomePageLink;
    CLinkStaticCtrl* m_pMailLink;
    CLinkStaticCtrl* m_pNewsLink;
    CLinkStaticCtrl* m_pRegisterLink;
};
