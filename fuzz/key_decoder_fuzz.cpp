// The terminal key decoder on arbitrary input bytes: no crash or undefined behaviour, only
// keyboard, mouse and paste events with sane contents, nothing left pending after the Esc delay, and
// the same events however the bytes are split into reads (over SSH a sequence often arrives in
// pieces).

#include <cstdint>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "tv/platform/key_decoder.h"

namespace {

bool SameEvent(const TEvent &A, const TEvent &B) {
    if (A.What != B.What)
        return false;
    if (A.What == evKeyDown || A.What == evPaste)
        return A.KeyDown.KeyCode == B.KeyDown.KeyCode &&
               A.KeyDown.ShiftState == B.KeyDown.ShiftState;
    return A.Mouse.Where.X == B.Mouse.Where.X && A.Mouse.Where.Y == B.Mouse.Where.Y &&
           A.Mouse.Buttons == B.Mouse.Buttons && A.Mouse.Double == B.Mouse.Double;
}

void CheckEvent(const TEvent &E) {
    if (E.What == evKeyDown)
        return;
    if (E.What == evPaste) {
        FuzzCheck(E.KeyDown.CharCode() >= 0x20 && E.KeyDown.ScanCode() == 0,
                  "a pasted character that is a control code");
        return;
    }
    FuzzCheck(E.What == evMouseDown || E.What == evMouseUp || E.What == evMouseMove ||
                  E.What == evMouseAuto,
              "the decoder made an event that is neither a key nor the mouse");
    FuzzCheck(E.Mouse.Where.X >= 0 && E.Mouse.Where.Y >= 0, "a mouse event off the screen");
    FuzzCheck(E.Mouse.Where.X < 100000 && E.Mouse.Where.Y < 100000, "an absurd mouse position");
}

// All bytes in one read, then the Esc delay.
std::vector<TEvent> AtOnce(std::string_view Bytes) {
    TKeyDecoder Decoder;
    std::vector<TEvent> Events;
    Decoder.Feed(Bytes, 1000, Events);
    Decoder.Timeout(Events);
    FuzzCheck(!Decoder.Pending(), "a sequence is still pending after the Esc delay");
    return Events;
}

// The same bytes one read per byte, at the same moment.
std::vector<TEvent> ByteByByte(std::string_view Bytes) {
    TKeyDecoder Decoder;
    std::vector<TEvent> Events;
    for (std::size_t I = 0; I < Bytes.size(); ++I)
        Decoder.Feed(Bytes.substr(I, 1), 1000, Events);
    Decoder.Timeout(Events);
    return Events;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *Data, size_t Size) {
    const std::string_view Bytes(reinterpret_cast<const char *>(Data), Size);

    const auto Whole = AtOnce(Bytes);
    FuzzCheck(Whole.size() <= 2 * Bytes.size() + 2, "more events than the bytes allow");
    for (const auto &E : Whole)
        CheckEvent(E);

    const auto Pieces = ByteByByte(Bytes);
    FuzzCheck(Pieces.size() == Whole.size(), "split reads give a different number of events");
    for (std::size_t I = 0; I < Whole.size(); ++I)
        FuzzCheck(SameEvent(Whole[I], Pieces[I]), "split reads give different events");

    // Reads spread out in time, with the Esc delay passing between some of them: any mix of
    // feeding and timeouts is accepted.
    TKeyDecoder Decoder(Size % 2 == 0);
    std::vector<TEvent> Events;
    uint64_t Now = 0;
    for (std::size_t I = 0; I < Bytes.size(); ++I) {
        Now += static_cast<uint8_t>(Bytes[I]) % 7 * 100;
        Decoder.Feed(Bytes.substr(I, 1), Now, Events);
        if (static_cast<uint8_t>(Bytes[I]) % 5 == 0)
            Decoder.Timeout(Events);
    }
    Decoder.Timeout(Events);
    for (const auto &E : Events)
        CheckEvent(E);
    return 0;
}
