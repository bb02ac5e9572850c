// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QCursor>
#include <QLabel>

#include <functional>
#include <string>

// A static text that is a hyperlink: underlined, in the palette's link colour on the dialog face
// (in the palette's text colour that reads best where the link colour is too faint there), a
// pointing hand over the whole control, and a click that opens the string-table text of its
// link number with the desktop's default handler. It is a tab stop: Enter or Space opens it
// too, and screen readers see a link they can activate.
class CLinkStaticCtrl : public QLabel {
    Q_OBJECT
public:
    // What opens a link target; replaceable so that tests can see what would be opened.
    using LinkOpener = std::function<void(const std::string& strTarget)>;

    explicit CLinkStaticCtrl(QWidget* pParent = nullptr);
    ~CLinkStaticCtrl() override;

    // 0 clears the link: a click then does nothing.
    void SetLink(unsigned nLinkID);
    unsigned GetLink() const { return m_nLinkID; }
    // The target opened by the last click.
    const std::string& GetLinkTarget() const { return m_strLink; }

    QFont GetLinkFont() const;
    QColor GetTextColour() const;
    QColor GetBackColour() const;
    // Widens the control to its whole text: an address is no use cut off.
    void FitText();
    // The width of the whole text, underline included.
    int GetTextWidth() const;
    // Opens the link as a click does.
    void OnClicked();

    // Installs an opener (an empty one restores the desktop's) and returns the one replaced.
    static LinkOpener SetLinkOpener(LinkOpener fnOpener);

protected:
    void paintEvent(QPaintEvent* pEvent) override;
    void mousePressEvent(QMouseEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

private:
    unsigned m_nLinkID = 0;
    std::string m_strLink;
    QCursor m_curHand;
};
