// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "res/ControlIDs.h"
#include "widgets/Page.h"

#include <cstdint>
#include <string>

class CDivideOpt;
class CTaskSet;
class QComboBox;
class QLineEdit;
class QPushButton;

// The General page of the Divide task: the file, the part size or count and the destination
// folder, with what the division will give. It writes its values into the divide option after
// almost every change, and the attribute texts always come from the option.
class CDivideGeneralPage : public CPage {
public:
    // Control numbers of the page's template.
    using enum DivideGeneralIDs::ControlID;

    explicit CDivideGeneralPage(CTaskSet* pTaskSet, QWidget* pParent = nullptr);
    ~CDivideGeneralPage() override;

    // Loads the page from the divide option; run once by the constructor.
    bool OnInitDialog();
    // Writes the page's values into the divide option.
    void UpdateTask() override;
    // A size or count refused by the last pull, and not yet shown again.
    bool HasRefusedValue() const override { return m_ctlRefused != nullptr; }
    // Puts a full path into the file field and brings option and attributes up to date.
    void SetFile(const std::string& strPath);
    // Recomputes the attribute texts from the divide option and shows them.
    void ShowAttributes();
    // Enables the size, unit and count controls that the part-size choice uses.
    void EnableSizeFields();

protected:
    // Pull (bSaveAndValidate) or push of every value, in the exchange order. A pull stops at a
    // refused number, after telling the user, and answers false.
    bool DoDataExchange(bool bSaveAndValidate);
    bool eventFilter(QObject* pWatched, QEvent* pEvent) override;
    void hideEvent(QHideEvent* pEvent) override;

private:
    void OnBrowseFile();
    void OnFileKillFocus();
    void OnPartSizeChoice(int nChoice);
    void OnSizeFieldChange();
    void OnSameFolder();
    void OnCustomFolder();
    void OnBrowseFolder();
    bool ExchangeNumber(bool bSaveAndValidate, QLineEdit* pEdit, std::uint32_t& nValue);

    CDivideOpt* m_pDivideOpt;

    std::string m_strFilePath;
    int m_nPartSizeChoice = -1;
    int m_nUnit = -1;
    std::uint32_t m_nSizeValue = 1;
    std::uint32_t m_nPartsCount = 1;
    std::string m_strPartsLine;
    std::string m_strFileSizeText;
    std::string m_strRemainderLine;
    std::string m_strDestFolder;
    int m_nDestChoice = -1;
    bool m_bFirstBrowse = true;
    bool m_bExchanging = false;

    QLineEdit* m_ctlFile;
    QPushButton* m_ctlBrowseFolder;
    QLineEdit* m_ctlDestFolder;
    QLineEdit* m_ctlPartsCount;
    QLineEdit* m_ctlSize;
    QComboBox* m_ctlUnit;
    // The number field that the last pull refused, until the push after it.
    QLineEdit* m_ctlRefused = nullptr;
    // A pull for a change that the user is typing: an empty number field with the focus is
    // left alone then.
    bool m_bTyping = false;
    // The number field that the last pull left alone, empty.
    QLineEdit* m_ctlLeftEmpty = nullptr;
};
