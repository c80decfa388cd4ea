// SPDX-FileCopyrightText: 2026 The Kockadobás developers
// SPDX-License-Identifier: MIT

#include "app/Unit1.h"

#include "platform/widgets/TextRules.h"
#include "roll/RollDescription.h"

// The stored layout, compiled in by the build.
extern const std::string_view Unit1Layout;

TForm1* Form1 = nullptr;

TForm1::TForm1() {
    RegisterComponent("Edit1", Edit1);
    RegisterComponent("Edit2", Edit2);
    RegisterComponent("Label1", Label1);
    RegisterComponent("Label2", Label2);
    RegisterComponent("Edit3", Edit3);
    RegisterComponent("Button1", Button1);
    RegisterComponent("Label3", Label3);
    RegisterComponent("Edit4", Edit4);
    RegisterComponent("Label4", Label4);
    RegisterComponent("Label5", Label5);
    RegisterComponent("Label6", Label6);
    RegisterComponent("Timer1", Timer1);
    RegisterComponent("Button2", Button2);
    RegisterHandler("Button1Click", &TForm1::Button1Click);
    RegisterHandler("Timer1Timer", &TForm1::Timer1Timer);
    RegisterHandler("Button2Click", &TForm1::Button2Click);
    // Comes last, so the component and handler names the layout may refer to are already
    // registered.
    ReadLayout(Unit1Layout, "Unit1.layout.json");
}

roll::SettingTexts TForm1::Texts() const {
    // Edit1 to Edit4 fill the fields in this order, so boxes holding 1, 6, 0 and 0 stand for 1D6
    // with nothing added.
    return {Edit1->Text(), Edit2->Text(), Edit3->Text(), Edit4->Text()};
}

// The texts as the sentence shows them: one that could reorder its words as an isolated run.
roll::SettingTexts TForm1::ShownTexts() const {
    using platform::IsolatedRun;
    return {IsolatedRun(Edit1->Text()), IsolatedRun(Edit2->Text()), IsolatedRun(Edit3->Text()),
            IsolatedRun(Edit4->Text())};
}

// Parsing comes before either caption is set, so if it throws, both labels keep what they showed.
// The numbers come from the raw texts; only the sentence gets the isolated ones.
void TForm1::Button1Click() {
    roll::ReseedRandom();
    const roll::RollSettings settings = roll::ParseRollSettings(Texts());
    Label4->SetCaption(roll::DescribeRoll(ShownTexts()));
    const std::int32_t total = roll::RollDice(settings);
    Label5->SetCaption(roll::ResultText(total));
}

// Passes the texts on without parsing them, so a half-typed entry simply appears in the sentence.
// Label5 is left alone and keeps the last total.
void TForm1::Timer1Timer() {
    Label4->SetCaption(roll::DescribeRoll(ShownTexts()));
}

void TForm1::Button2Click() {
    platform::Application->Terminate();
}
