#include "tv/platform/key_decoder.h"

#include "charset/cp437.h"
#include "tv/platform/key_sequences.h"

namespace {

constexpr uint8_t EscCode = 0x1B;
constexpr std::string_view PasteStart = "200"; // the parameter of Esc [ 200 ~
constexpr std::string_view PasteEnd = "\x1b[201~";

// A pasted character that is text: no C0 or C1 control, no Delete.
bool IsPastedText(char32_t C) {
    return C >= 0x20 && C != 0x7F && (C < 0x80 || C >= 0xA0);
}

} // namespace

void TKeyDecoder::Feed(std::string_view Bytes, uint64_t NowMs, std::vector<TEvent> &Out) {
    Now = NowMs;
    for (char C : Bytes)
        Byte(static_cast<uint8_t>(C), Out);
}

// A paste without its end ends here too: what came of it is kept, and what follows is keys.
void TKeyDecoder::Timeout(std::vector<TEvent> &Out) {
    if (State == TState::Esc) {
        if (EscEsc)
            Out.push_back(TEvent::Key(kbEsc));
        Out.push_back(TEvent::Key(kbEsc));
    } else if (State == TState::Ss3 && SeqLength == 0 && !Alt) {
        Out.push_back(TEvent::Key(kbAltO, kbAltShift)); // Esc then "O": Alt+Shift+O
    }
    Reset();
}

void TKeyDecoder::Reset() {
    State = TState::Ground;
    Alt = false;
    EscEsc = false;
    SeqLength = 0;
    SeqTooLong = false;
    Utf8Chars.Reset();
    X10Length = 0;
    PasteChars = 0;
    PasteEndMatched = 0;
}

void TKeyDecoder::Byte(uint8_t B, std::vector<TEvent> &Out) {
    switch (State) {
    case TState::Ground:
        Ground(B, Out);
        break;
    case TState::Esc:
        EscByte(B, Out);
        break;
    case TState::Csi:
        CsiByte(B, Out);
        break;
    case TState::Ss3:
        Ss3Byte(B, Out);
        break;
    case TState::LinuxFn:
        if (B >= 'A' && B <= 'E') {
            FunctionKey(B - 'A' + 1, 0, Out);
        } else {
            Reset();
            if (B < 0x40 || B > 0x7E)
                Byte(B, Out);
        }
        break;
    case TState::X10Mouse:
        X10Byte(B, Out);
        break;
    case TState::Utf8Tail:
        Utf8Byte(B, Out);
        break;
    case TState::Paste:
        PasteByte(B, Out);
        break;
    }
}

void TKeyDecoder::Ground(uint8_t B, std::vector<TEvent> &Out) {
    if (B == EscCode) {
        State = TState::Esc;
        EscEsc = false;
    } else if (B < 0x20 || B == 0x7F) {
        ControlKey(B, Out);
    } else if (B < 0x80 || !Utf8) {
        Char(B, Out); // ASCII, or ISO 8859-1 whose bytes are their code points
    } else if (Utf8Chars.Feed(B) == TUtf8Decoder::TStep::Pending) {
        State = TState::Utf8Tail;
    } else {
        Reset(); // a stray continuation byte or an invalid lead byte
    }
}

void TKeyDecoder::EscByte(uint8_t B, std::vector<TEvent> &Out) {
    if (B == '[' || B == 'O') {
        Alt = EscEsc;
        EscEsc = false;
        SeqLength = 0;
        SeqTooLong = false;
        State = B == '[' ? TState::Csi : TState::Ss3;
    } else if (B == EscCode) {
        if (EscEsc)
            Out.push_back(TEvent::Key(kbEsc));
        EscEsc = true;
    } else {
        if (EscEsc)
            Out.push_back(TEvent::Key(kbEsc));
        EscEsc = false;
        State = TState::Ground;
        Alt = true;
        Ground(B, Out);
    }
}

void TKeyDecoder::CsiByte(uint8_t B, std::vector<TEvent> &Out) {
    if (B == '[' && SeqLength == 0 && !SeqTooLong) {
        State = TState::LinuxFn; // the Linux console's F1 to F5: Esc [ [ A to E
    } else if (B >= 0x20 && B <= 0x3F && B != '$') {
        if (SeqLength < Seq.size())
            Seq[SeqLength++] = B;
        else
            SeqTooLong = true;
    } else if (B == '$' || (B >= 0x40 && B <= 0x7E)) {
        if (B == 'M' && SeqLength == 0 && !SeqTooLong) {
            State = TState::X10Mouse;
            X10Length = 0;
            return;
        }
        if (B == '~' && !SeqTooLong &&
            std::string_view(reinterpret_cast<const char *>(Seq.data()), SeqLength) == PasteStart)
            return StartPaste();
        if (!SeqTooLong)
            CsiFinal(B, Out);
        Reset();
    } else {
        Reset(); // broken off: the byte starts something new
        Byte(B, Out);
    }
}

bool TKeyDecoder::SequenceKey(TSequenceKey Found, int Modifier, std::vector<TEvent> &Out) {
    if (Found.Function != 0)
        FunctionKey(Found.Function, Modifier, Out);
    else if (Found.Code != kbNoKey)
        ModifiedKey(Found.Code, Modifier, Out);
    return Found.Found();
}

void TKeyDecoder::CsiFinal(uint8_t Final, std::vector<TEvent> &Out) {
    const TCsiParams P = ParseCsiParams(Seq.data(), SeqLength);
    if (P.Private == '<') {
        if ((Final == 'M' || Final == 'm') && P.Count >= 3 && !P.Intermediate)
            Mouse(P[0], P[1], P[2], Final == 'm', Out);
        return;
    }
    if (P.Private != 0 || P.Intermediate)
        return; // reports and private sequences carry no key
    if (SequenceKey(EditingKeyOf(Final, P.Count, P[0]), 0, Out))
        return;
    if (SequenceKey(CursorOrFunctionKeyOf(Final), P[1], Out))
        return;
    if (Final == 'Z')
        return Key(kbShiftTab, kbShift, Out);
    if (const uint16_t Arrow = RxvtShiftArrowOf(Final); Arrow != kbNoKey)
        return ModifiedKey(Arrow, 2, Out);
    if (const int Rxvt = RxvtModifierOf(Final); Final == '~' || Rxvt != 0)
        SequenceKey(TildeKeyOf(P[0]), Final == '~' ? P[1] : Rxvt, Out);
}

void TKeyDecoder::Ss3Byte(uint8_t B, std::vector<TEvent> &Out) {
    if (B >= '0' && B <= '9') {
        if (SeqLength < Seq.size())
            Seq[SeqLength++] = B;
        return;
    }
    if (B < 0x40 || B > 0x7E) {
        Reset();
        Byte(B, Out);
        return;
    }
    const int Mod = ParseCsiParams(Seq.data(), SeqLength)[0];
    State = TState::Ground;
    if (SequenceKey(CursorOrFunctionKeyOf(B), Mod, Out))
        return;
    if (B == 'M')
        return ModifiedKey(kbEnter, Mod, Out);
    // The keypad in application mode types its digits and operators.
    if (const char Typed = KeypadCharOf(B); Typed != '\0') {
        Alt = false;
        return Char(static_cast<char32_t>(Typed), Out);
    }
    Reset();
}

void TKeyDecoder::Utf8Byte(uint8_t B, std::vector<TEvent> &Out) {
    if ((B & 0xC0) != 0x80) {
        Reset(); // a broken sequence is dropped; the byte starts anew
        Byte(B, Out);
        return;
    }
    switch (Utf8Chars.Feed(B)) {
    case TUtf8Decoder::TStep::Char:
        return Char(Utf8Chars.Code(), Out);
    case TUtf8Decoder::TStep::Pending:
        return;
    case TUtf8Decoder::TStep::Invalid:
        return Reset();
    }
}

void TKeyDecoder::X10Byte(uint8_t B, std::vector<TEvent> &Out) {
    X10[X10Length++] = B;
    if (X10Length < X10.size())
        return;
    // Each of the three bytes is its value plus 32; coordinates count from 1.
    const int Code = X10[0] - 32;
    const int X = X10[1] - 32;
    const int Y = X10[2] - 32;
    if (Code < 0 || X < 1 || Y < 1) {
        Reset();
        return;
    }
    Mouse(Code, X, Y, false, Out);
}

void TKeyDecoder::StartPaste() {
    Reset();
    State = TState::Paste;
}

void TKeyDecoder::PasteByte(uint8_t B, std::vector<TEvent> &Out) {
    if (B == static_cast<uint8_t>(PasteEnd[PasteEndMatched])) {
        if (++PasteEndMatched == PasteEnd.size())
            Reset();
        return;
    }
    if (PasteEndMatched > 0) {
        // Not the end after all: the bytes after its Esc were text, and B may begin the end.
        const size_t Matched = PasteEndMatched;
        PasteEndMatched = 0;
        for (size_t I = 1; I < Matched; ++I)
            PasteText(static_cast<uint8_t>(PasteEnd[I]), Out);
        return PasteByte(B, Out);
    }
    PasteText(B, Out);
}

void TKeyDecoder::PasteText(uint8_t B, std::vector<TEvent> &Out) {
    if (!Utf8)
        return PasteChar(B, Out);
    // A broken character, a stray continuation byte or an invalid lead byte is dropped.
    if (Utf8Chars.Feed(B) == TUtf8Decoder::TStep::Char)
        PasteChar(Utf8Chars.Code(), Out);
}

void TKeyDecoder::PasteChar(char32_t C, std::vector<TEvent> &Out) {
    if (!IsPastedText(C) || PasteChars >= MaxPasteChars)
        return;
    // A glyph that code page 437 keeps among its control codes (a smiley, say) is no text here.
    if (const int Byte = UnicodeToCp437(C); Byte >= 0x20) {
        Out.push_back(TEvent::Paste(static_cast<uint8_t>(Byte)));
        ++PasteChars;
    }
}

void TKeyDecoder::Char(char32_t C, std::vector<TEvent> &Out) {
    if (Alt) {
        if (const uint16_t Code = AltCodeOf(C); Code != kbNoKey)
            return Key(Code, 0, Out);
        return Reset();
    }
    const int Byte = UnicodeToCp437(C);
    if (Byte < 0)
        return Reset(); // no code page 437 byte: dropped
    Key(static_cast<uint16_t>(ScanCodeOf(C) << 8 | Byte), 0, Out);
}

void TKeyDecoder::ControlKey(uint8_t B, std::vector<TEvent> &Out) {
    switch (B) {
    case 0x0D:
    case 0x0A:
        return Key(kbEnter, 0, Out);
    case 0x09:
        return Key(kbTab, 0, Out);
    case 0x08:
    case 0x7F:
        return Key(kbBack, 0, Out);
    case 0x00:
        return Reset();
    default:
        return Key(B, 0, Out); // Ctrl+letter: its control code, as kbCtrlY is 0x0019
    }
}

void TKeyDecoder::Key(uint16_t KeyCode, uint16_t ShiftState, std::vector<TEvent> &Out) {
    if (Alt) // an Esc prefix adds Alt to whatever key follows it
        ShiftState |= kbAltShift;
    Out.push_back(TEvent::Key(KeyCode, ShiftState));
    Reset();
}

void TKeyDecoder::ModifiedKey(uint16_t KeyCode, int Modifier, std::vector<TEvent> &Out) {
    Key(KeyCode, ShiftStateOf(Modifier), Out);
}

void TKeyDecoder::FunctionKey(int Number, int Modifier, std::vector<TEvent> &Out) {
    const uint16_t Shift = static_cast<uint16_t>(ShiftStateOf(Modifier) | (Alt ? kbAltShift : 0));
    Key(FunctionKeyCode(Number, Shift), Shift, Out);
}

void TKeyDecoder::Mouse(int Code, int X, int Y, bool Release, std::vector<TEvent> &Out) {
    const TPoint Where{std::max(0, X - 1), std::max(0, Y - 1)};
    Reset();
    if (Code & 64) { // the wheel: a press of a wheel "button", no release
        const int Wheel = Code & 3;
        if (!Release && Wheel < 2)
            Out.push_back(
                TEvent::MouseAt(evMouseDown, Where, Wheel == 0 ? mbWheelUp : mbWheelDown));
        return;
    }
    constexpr std::array<uint8_t, 4> Masks = {mbLeftButton, mbMiddleButton, mbRightButton, 0};
    const uint8_t Mask = Masks[static_cast<size_t>(Code & 3)];
    if (Code & 32) {
        Out.push_back(TEvent::MouseAt(evMouseMove, Where, Held));
        return;
    }
    if (Release || Mask == 0) {
        const uint8_t Released = Mask != 0 ? Mask : Held; // X10 reports a release of "some" button
        Held = static_cast<uint8_t>(Held & ~Released);
        Out.push_back(TEvent::MouseAt(evMouseUp, Where, Released));
        return;
    }
    const bool IsDouble = !LastWasDouble && Mask == LastButton && Where == LastWhere &&
                          Now >= LastPress && Now - LastPress <= DoubleClickMs;
    LastWasDouble = IsDouble;
    LastButton = Mask;
    LastWhere = Where;
    LastPress = Now;
    Held |= Mask;
    Out.push_back(TEvent::MouseAt(evMouseDown, Where, Mask, IsDouble));
}
