// An input line with each validator of the configuration dialog, on a headless screen, under
// arbitrary keys and clicks: the text never grows past the line's maximum length, and no key
// ever gives it a character outside the field's set (a text that already holds one when the
// dialog opens may only stay as it is or lose it).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialog/field_validator.h"
#include "fields/field_rules.h"
#include "fuzz_support.h"
#include "tv/char_set.h"
#include "tv/desktop.h"
#include "tv/dialog.h"
#include "tv/headless_driver.h"
#include "tv/input_line.h"
#include "tv/program.h"
#include "tv/status_line.h"

namespace {

struct TField {
    const TFieldRule *Rule;
    TCharSet Allowed;
};

// The six validated lines of the dialog, with the characters each may hold.
std::vector<TField> ValidatedFields() {
    TCharSet TimeChars(DigitChars);
    TimeChars.Add('+');
    std::vector<TField> Fields;
    for (const auto &Rule : FieldRules) {
        if (!Rule.Check.Checks())
            continue;
        const bool Time = Rule.Check.Kind == TCheckKind::Range;
        Fields.push_back({&Rule, Time ? TimeChars : TCharSet(Rule.Check.Chars)});
    }
    FuzzCheck(Fields.size() == 6, "the dialog no longer has six validated lines");
    return Fields;
}

bool AllAllowed(std::string_view Text, const TCharSet &Allowed) {
    for (const char C : Text)
        if (!Allowed.Contains(static_cast<uint8_t>(C)))
            return false;
    return true;
}

// Reads the script from the fuzz input, two bytes per step.
class TScript {
public:
    TScript(const uint8_t *Data, size_t Size) : Data(Data), Size(Size) {}
    bool Done() const { return Pos >= Size; }
    uint8_t Next() { return Pos < Size ? Data[Pos++] : 0; }

private:
    const uint8_t *Data;
    size_t Size;
    size_t Pos = 0;
};

TEvent MakeEvent(uint8_t Op, uint8_t Arg, TPoint LineOrigin) {
    static constexpr uint16_t Keys[] = {kbLeft, kbRight, kbHome,  kbEnd, kbBack,
                                        kbDel,  kbIns,   kbCtrlY, kbUp,  kbDown};
    switch (Op % 8) {
    case 0:
    case 1:
    case 2: // a typed character, the most common step
        return TEvent::Key(Arg);
    case 3:
        return TEvent::Key(Keys[Arg % std::size(Keys)]);
    case 4: // a movement key with Shift: extends the selection
        return TEvent::Key(Keys[Arg % 4], kbLeftShift);
    case 5: // a key with a scan code and any character byte
        return TEvent::Key(static_cast<uint16_t>(Arg << 8 | (Arg * 37 & 0xFF)));
    case 6: // a click on the line (or just beside it)
        return TEvent::MouseAt(evMouseDown, {LineOrigin.X - 1 + Arg % 16, LineOrigin.Y});
    default:
        return TEvent::MouseAt(evMouseDown, {LineOrigin.X + Arg % 12, LineOrigin.Y}, mbLeftButton,
                               true);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    static const auto Fields = ValidatedFields();
    TScript Script(Data, Size);
    const TField &Field = Fields[Script.Next() % Fields.size()];
    std::string Initial;
    for (int Length = Script.Next() % 8; Length > 0; --Length)
        Initial += static_cast<char>(Script.Next());

    THeadlessDriver Driver({40, 12});
    TProgram App(Driver,
                 {&TProgram::InitStatusLine, &TProgram::InitMenuBar, &TProgram::InitDesktop});
    auto Dialog = std::make_unique<TDialog>(TRect{0, 0, 30, 6}, "Fuzz");
    // Narrower than the longest texts, so that the line scrolls.
    auto *Line =
        Dialog->Insert(std::make_unique<TInputLine>(TRect{2, 2, 12, 3}, Field.Rule->MaxLen));
    Line->SetValidator(MakeFieldValidator(Field.Rule->Check));
    Line->SetData(Initial);
    FuzzCheck(Line->Data.size() <= static_cast<std::size_t>(Field.Rule->MaxLen),
              "the line took a text longer than its maximum");

    std::string Before = Line->Data;
    const auto Check = [&] {
        FuzzCheck(Line->Data.size() <= static_cast<std::size_t>(Field.Rule->MaxLen),
                  "the text grew past the maximum length");
        FuzzCheck(Line->Data == Before || AllAllowed(Line->Data, Field.Allowed),
                  "a key gave the text a character outside the field's set");
        FuzzCheck(Line->CurPos >= 0 && Line->CurPos <= static_cast<int>(Line->Data.size()) &&
                      Line->SelStart <= Line->SelEnd &&
                      Line->SelEnd <= static_cast<int>(Line->Data.size()),
                  "cursor or selection outside the text");
        Before = Line->Data;
    };
    Dialog->Options &= static_cast<uint16_t>(~ofCentered); // at the desktop's corner
    const TPoint Origin = TProgram::Desktop->MakeGlobal({2, 2});
    while (!Script.Done()) {
        const uint8_t Op = Script.Next();
        Driver.Push(MakeEvent(Op, Script.Next(), Origin));
        Driver.PushAction(Check);
    }
    Driver.PushKey(kbEsc);
    try {
        TProgram::Desktop->ExecView(Dialog);
    } catch (const THeadlessDriver::ScriptExhausted &) {
    }
    Check();
    return 0;
}
