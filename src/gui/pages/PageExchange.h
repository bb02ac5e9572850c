// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

class QLabel;
class QLineEdit;
class QWidget;

// The exchange of one value with one control, as every page does it. Paths are the file
// system's bytes; every other text is UTF-8.
void ExchangePath(bool bSaveAndValidate, QLineEdit* pEdit, std::string& strPath);
void ExchangeText(bool bSaveAndValidate, QLabel* pLabel, std::string& strText);

// Limits what the user can type into an edit to nLimit characters.
void LimitText(QLineEdit* pEdit, int nLimit);

// Tells the user that a size or count field holds no number from 1 to 4,294,967,295, and puts
// the focus into the field with its text selected.
void RefuseNumber(QWidget* pPage, QLineEdit* pEdit);
