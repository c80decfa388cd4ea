// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#pragma once

#include "platform/widgets/ExtCtrls.h"
#include "platform/widgets/Forms.h"
#include "platform/widgets/StdCtrls.h"
#include "roll/DiceRoll.h"

// The dice roller's window: four boxes read as N D M + K + L, "Dobj!" rolls, "Kilép" ends.
class TForm1 : public platform::TForm {
public:
    TForm1();

    platform::TEdit* Edit1 = nullptr;
    platform::TEdit* Edit2 = nullptr;
    platform::TLabel* Label1 = nullptr;
    platform::TLabel* Label2 = nullptr;
    platform::TEdit* Edit3 = nullptr;
    platform::TButton* Button1 = nullptr;
    platform::TLabel* Label3 = nullptr;
    platform::TEdit* Edit4 = nullptr;
    platform::TLabel* Label4 = nullptr;
    platform::TLabel* Label5 = nullptr;
    platform::TLabel* Label6 = nullptr;
    platform::TTimer* Timer1 = nullptr;
    platform::TButton* Button2 = nullptr;

    void Button1Click();
    void Timer1Timer();
    void Button2Click();

private:
    roll::SettingTexts Texts() const;
    roll::SettingTexts ShownTexts() const;
};

extern TForm1* Form1;
