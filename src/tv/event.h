#pragma once
// Events, PC key codes and the framework's commands.

#include <cstdint>

#include "tv/objects.h"

// Event classes (TEvent::What).
constexpr uint16_t evNothing = 0x0000;
constexpr uint16_t evMouseDown = 0x0001;
constexpr uint16_t evMouseUp = 0x0002;
constexpr uint16_t evMouseMove = 0x0004;
constexpr uint16_t evMouseAuto = 0x0008;
constexpr uint16_t evKeyDown = 0x0010;
// One character of text pasted into the terminal (CharCode, a code page 437 byte from 0x20):
// text for the focused view, never a key, so no control reads it as a command.
constexpr uint16_t evPaste = 0x0020;
constexpr uint16_t evCommand = 0x0100;
constexpr uint16_t evBroadcast = 0x0200;
constexpr uint16_t evMouse = evMouseDown | evMouseUp | evMouseMove | evMouseAuto;
constexpr uint16_t evKeyboard = evKeyDown;
constexpr uint16_t evMessage = 0xFF00;

// Mouse buttons (TEvent::Mouse.Buttons). The wheel arrives as a press of a wheel "button".
constexpr uint8_t mbLeftButton = 0x01;
constexpr uint8_t mbRightButton = 0x02;
constexpr uint8_t mbMiddleButton = 0x04;
constexpr uint8_t mbWheelUp = 0x10;
constexpr uint8_t mbWheelDown = 0x20;
// Either wheel direction: a wheel "press" scrolls, it is no click.
constexpr uint8_t mbWheel = mbWheelUp | mbWheelDown;

// Modifier state (TEvent::KeyDown.ShiftState).
constexpr uint16_t kbRightShift = 0x0001;
constexpr uint16_t kbLeftShift = 0x0002;
constexpr uint16_t kbShift = kbLeftShift | kbRightShift;
constexpr uint16_t kbCtrlShift = 0x0004;
constexpr uint16_t kbAltShift = 0x0008;

// PC key codes: scan code in the high byte, character code in the low byte.
constexpr uint16_t kbNoKey = 0x0000;
constexpr uint16_t kbEnter = 0x1C0D;
constexpr uint16_t kbTab = 0x0F09;
constexpr uint16_t kbShiftTab = 0x0F00;
constexpr uint16_t kbEsc = 0x011B;
constexpr uint16_t kbBack = 0x0E08;
constexpr uint16_t kbAltBack = 0x0E00;
constexpr uint16_t kbUp = 0x4800;
constexpr uint16_t kbDown = 0x5000;
constexpr uint16_t kbLeft = 0x4B00;
constexpr uint16_t kbRight = 0x4D00;
constexpr uint16_t kbHome = 0x4700;
constexpr uint16_t kbEnd = 0x4F00;
constexpr uint16_t kbPgUp = 0x4900;
constexpr uint16_t kbPgDn = 0x5100;
constexpr uint16_t kbIns = 0x5200;
constexpr uint16_t kbDel = 0x5300;
constexpr uint16_t kbCtrlY = 0x0019;
constexpr uint16_t kbF1 = 0x3B00;
constexpr uint16_t kbF2 = 0x3C00;
constexpr uint16_t kbF3 = 0x3D00;
constexpr uint16_t kbF4 = 0x3E00;
constexpr uint16_t kbF5 = 0x3F00;
constexpr uint16_t kbF6 = 0x4000;
constexpr uint16_t kbF7 = 0x4100;
constexpr uint16_t kbF8 = 0x4200;
constexpr uint16_t kbF9 = 0x4300;
constexpr uint16_t kbF10 = 0x4400;
constexpr uint16_t kbAltF3 = 0x6A00;
constexpr uint16_t kbAltSpace = 0x0200;

// Alt+letter: the scan code of the letter's key with character byte 0 (kbAltS is 0x1F00).
constexpr uint16_t kbAltA = 0x1E00, kbAltB = 0x3000, kbAltC = 0x2E00, kbAltD = 0x2000,
                   kbAltE = 0x1200, kbAltF = 0x2100, kbAltG = 0x2200, kbAltH = 0x2300,
                   kbAltI = 0x1700, kbAltJ = 0x2400, kbAltK = 0x2500, kbAltL = 0x2600,
                   kbAltM = 0x3200, kbAltN = 0x3100, kbAltO = 0x1800, kbAltP = 0x1900,
                   kbAltQ = 0x1000, kbAltR = 0x1300, kbAltS = 0x1F00, kbAltT = 0x1400,
                   kbAltU = 0x1600, kbAltV = 0x2F00, kbAltW = 0x1100, kbAltX = 0x2D00,
                   kbAltY = 0x1500, kbAltZ = 0x2C00;

// The Alt+letter code for a letter (either case), or kbNoKey for any other character.
uint16_t GetAltCode(char Letter);
// The letter of an Alt+letter code (upper case), or 0.
char GetAltChar(uint16_t KeyCode);

// Commands. cmOK, cmCancel, cmYes and cmNo end a modal dialog.
constexpr uint16_t cmValid = 0;
constexpr uint16_t cmQuit = 1;
constexpr uint16_t cmError = 2;
constexpr uint16_t cmMenu = 3;
constexpr uint16_t cmClose = 4;
constexpr uint16_t cmOK = 10;
constexpr uint16_t cmCancel = 11;
constexpr uint16_t cmYes = 12;
constexpr uint16_t cmNo = 13;
constexpr uint16_t cmDefault = 14;
constexpr uint16_t cmReceivedFocus = 50;
constexpr uint16_t cmReleasedFocus = 51;
constexpr uint16_t cmScrollBarChanged = 53;
constexpr uint16_t cmScrollBarClicked = 54;
constexpr uint16_t cmListItemSelected = 56;
constexpr uint16_t cmScreenChanged = 57; // from the driver: new size, or the screen must be redrawn
constexpr uint16_t cmRecordHistory = 60;
constexpr uint16_t cmGrabDefault = 61;
constexpr uint16_t cmReleaseDefault = 62;

struct TKeyDownEvent {
    uint16_t KeyCode = kbNoKey;
    uint16_t ShiftState = 0;

    uint8_t CharCode() const { return static_cast<uint8_t>(KeyCode & 0xFF); }
    uint8_t ScanCode() const { return static_cast<uint8_t>(KeyCode >> 8); }
};

struct TMouseEvent {
    TPoint Where;        // global (screen) coordinates
    uint8_t Buttons = 0; // mb* flags held (for a press: the button pressed)
    bool Double = false; // second press on the same cell within the double-click time
};

struct TMessageEvent {
    uint16_t Command = 0;
    void *InfoPtr = nullptr;
};

struct TEvent {
    uint16_t What = evNothing;
    TKeyDownEvent KeyDown;
    TMouseEvent Mouse;
    TMessageEvent Message;

    static TEvent Key(uint16_t KeyCode, uint16_t ShiftState = 0) {
        TEvent E;
        E.What = evKeyDown;
        E.KeyDown = {KeyCode, ShiftState};
        return E;
    }
    static TEvent Paste(uint8_t Char) {
        TEvent E;
        E.What = evPaste;
        E.KeyDown = {Char, 0};
        return E;
    }
    static TEvent Command(uint16_t What, uint16_t Command, void *InfoPtr = nullptr) {
        TEvent E;
        E.What = What;
        E.Message = {Command, InfoPtr};
        return E;
    }
    static TEvent MouseAt(uint16_t What, TPoint Where, uint8_t Buttons = mbLeftButton,
                          bool Double = false) {
        TEvent E;
        E.What = What;
        E.Mouse = {Where, Buttons, Double};
        return E;
    }
};
