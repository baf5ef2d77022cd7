#pragma once
// The door's settings, each held as text from the file to the dialog and back.

#include "config/bounded_string.h"

// In the order of the values in the file (line 4 holds DropFilePath and DropFileName).
// The initial values are the defaults: what a field holds before any file is read.
struct TDoorConfig {
    TString255 BbsName;
    TString255 SysopFirstName;
    TString255 SysopLastName; // left empty when the sysop uses no last name
    TString255 DropFilePath;  // empty: the current directory
    TString255 DropFileName;
    TString255 QuietLocally = "NO"; // a Yes/No field: yes when it contains "YES"
    TString255 LockedBaud = "NO";
    TString255 MaxMinutes = "65535";
    TString255 InactivityMinutes = "3"; // 0: never
    TString255 OverrideIrqPort = "NO";
    TString255 OverrideIrq;  // used only while OverrideIrqPort is yes
    TString255 OverridePort; // four hexadecimal digits
    TString255 SysopSecurity = "255";
    TString255 TotalGuesses = "5";
    TString255 CountCorrectGuesses = "YES";

    friend bool operator==(const TDoorConfig &, const TDoorConfig &) = default;
};
