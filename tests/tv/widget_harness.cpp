/*
 * Parses the key scripts of the widget tests. It eats the text from the front, one plain byte or
 * one <Name> at a time, so the events keep the order of the script.
 */
#include "widget_harness.h"
#include "tv/event.h"

#include <map>
#include <stdexcept>

std::vector<TEvent> KeyScript(std::string_view Script) {
    static const std::map<std::string_view, uint16_t> Names = {
        {"Home", kbHome},   {"End", kbEnd},   {"Left", kbLeft}, {"Right", kbRight},
        {"Up", kbUp},       {"Down", kbDown}, {"PgUp", kbPgUp}, {"PgDn", kbPgDn},
        {"Back", kbBack},   {"Del", kbDel},   {"Ins", kbIns},   {"CtrlY", kbCtrlY},
        {"Enter", kbEnter}, {"Tab", kbTab},   {"Esc", kbEsc},   {"AltBack", kbAltBack},
    };
    std::vector<TEvent> Events;
    while (!Script.empty()) {
        if (Script.front() != '<') {
            // Without the cast, a byte above 127 could turn negative and give a wrong key code.
            Events.push_back(TEvent::Key(static_cast<uint8_t>(Script.front())));
            Script.remove_prefix(1);
            continue;
        }
        const size_t Close = Script.find('>');
        if (Close == std::string_view::npos)
            throw std::invalid_argument("unclosed key name");
        std::string_view Name = Script.substr(1, Close - 1);
        Script.remove_prefix(Close + 1);
        uint16_t Shift = 0;
        if (Name.starts_with("S-")) {
            Shift = kbLeftShift;
            Name.remove_prefix(2);
        } else if (Name.starts_with("A-")) { // as a terminal sends Alt: Esc before the key
            Shift = kbAltShift;
            Name.remove_prefix(2);
        }
        // An unknown name throws std::out_of_range. Only one prefix is taken off, so "<S-A-Left>"
        // looks up "A-Left" and throws too.
        Events.push_back(TEvent::Key(Names.at(Name), Shift));
    }
    return Events;
}
