#pragma once
// The editor's application: an empty menu bar, the banner desktop and the hint status line.
// Its constructor carries out the whole editing run; the dialog's modal loop is the only
// event loop.

#include <memory>
#include <string>
#include <string_view>

#include "config/load_result.h"
#include "tv/program.h"

class TConfigDialog;

class TConfigApp : public TApplication {
public:
    // Loads FileName, lets the sysop edit it in the configuration dialog and saves it on
    // "Save & Exit". When loading fails nothing is shown: LoadResult says why, for the caller
    // to report once the terminal is given back.
    TConfigApp(TDriver &Driver, std::string_view FileName);

    const TLoadResult &LoadResult() const { return Loading; }

    static std::unique_ptr<TDesktop> InitDesktop(TRect R);
    static std::unique_ptr<TStatusLine> InitStatusLine(TRect R);

private:
    void EditConfig(const std::string &FileName);
    // Shows an error box over the dialog, which is not running at that moment.
    static void ShowOverDialog(std::unique_ptr<TConfigDialog> &Dialog, std::string_view Error);

    TLoadResult Loading;
};
