#pragma once
// Turns the bytes a terminal sends (xterm, tmux, screen, rxvt, the Linux console) into the
// framework's events: PC key codes, Alt+key from an Esc prefix, SGR and X10 mouse reports, and
// typed UTF-8 mapped to code page 437 bytes, and bracketed pastes (Esc [ 200 ~ text Esc [ 201 ~)
// as evPaste characters, never as keys. Pure: no terminal, no clock of its own, so it can be
// table-tested and fuzzed. Any byte stream is accepted; a partial sequence holds at most a few
// dozen bytes, and what cannot be decoded is dropped.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "charset/utf8.h"
#include "tv/event.h"
#include "tv/platform/key_sequences.h"

class TKeyDecoder {
public:
    // Two presses of one button on one cell within this time make a double click.
    static constexpr uint64_t DoubleClickMs = 400;

    // A paste keeps at most this many characters; the rest of it is dropped.
    static constexpr size_t MaxPasteChars = 1024;
    // A paste whose end never comes ends after this much quiet, so that the keys after it work.
    static constexpr int PasteQuietMs = 1000;

    // Utf8: the terminal sends UTF-8; otherwise bytes from 0x80 are taken as ISO 8859-1.
    explicit TKeyDecoder(bool Utf8 = true) : Utf8(Utf8) {}

    // Decodes Bytes, received at time NowMs (any monotonic clock), appending finished events.
    void Feed(std::string_view Bytes, uint64_t NowMs, std::vector<TEvent> &Out);
    // True while the bytes seen end in an unfinished sequence (a lone Esc, say).
    bool Pending() const { return State != TState::Ground; }
    // True inside a bracketed paste, whose pending time is PasteQuietMs rather than the Esc delay.
    bool InPaste() const { return State == TState::Paste; }
    // No byte followed within the Esc delay: a lone Esc becomes kbEsc (two for Esc Esc); any
    // other unfinished sequence is dropped. Inside a paste (after its quiet time), the paste ends.
    void Timeout(std::vector<TEvent> &Out);

private:
    enum class TState { Ground, Esc, Csi, Ss3, LinuxFn, X10Mouse, Utf8Tail, Paste };

    void Byte(uint8_t B, std::vector<TEvent> &Out);
    void Ground(uint8_t B, std::vector<TEvent> &Out);
    void EscByte(uint8_t B, std::vector<TEvent> &Out);
    void CsiByte(uint8_t B, std::vector<TEvent> &Out);
    void Ss3Byte(uint8_t B, std::vector<TEvent> &Out);
    void Utf8Byte(uint8_t B, std::vector<TEvent> &Out);
    void X10Byte(uint8_t B, std::vector<TEvent> &Out);
    void PasteByte(uint8_t B, std::vector<TEvent> &Out);
    void PasteText(uint8_t B, std::vector<TEvent> &Out);
    void PasteChar(char32_t C, std::vector<TEvent> &Out);
    void StartPaste();
    void CsiFinal(uint8_t Final, std::vector<TEvent> &Out);
    void Char(char32_t C, std::vector<TEvent> &Out);
    void ControlKey(uint8_t B, std::vector<TEvent> &Out);
    void Key(uint16_t KeyCode, uint16_t ShiftState, std::vector<TEvent> &Out);
    void ModifiedKey(uint16_t KeyCode, int Modifier, std::vector<TEvent> &Out);
    void FunctionKey(int Number, int Modifier, std::vector<TEvent> &Out);
    // Sends the key a sequence names; false when it names none.
    bool SequenceKey(TSequenceKey Found, int Modifier, std::vector<TEvent> &Out);
    void Mouse(int Code, int X, int Y, bool Release, std::vector<TEvent> &Out);
    void Reset();

    bool Utf8;
    TState State = TState::Ground;
    bool Alt = false;    // an Esc prefix came before the sequence being decoded
    bool EscEsc = false; // Esc Esc seen (an Alt prefix before another sequence, or two Escs)
    std::array<uint8_t, 32> Seq{}; // parameter and intermediate bytes of a CSI or SS3 sequence
    size_t SeqLength = 0;
    bool SeqTooLong = false;
    TUtf8Decoder Utf8Chars; // a UTF-8 character being assembled, typed or pasted
    // A paste: the characters kept and the bytes of its end sequence matched so far.
    size_t PasteChars = 0;
    size_t PasteEndMatched = 0;
    std::array<uint8_t, 3> X10{};
    size_t X10Length = 0;
    uint64_t Now = 0;

    // Mouse state: buttons held and the last press, for double clicks.
    uint8_t Held = 0;
    uint8_t LastButton = 0;
    TPoint LastWhere{-1, -1};
    uint64_t LastPress = 0;
    bool LastWasDouble = false;
};
