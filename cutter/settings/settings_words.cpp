#include "cutter/settings/settings_words.h"

const SETTINGS_WORD kCutModeWords[3] = {{0, "wysiwyg"}, {1, "origin"}, {2, "center"}};
const SETTINGS_WORD kAfterCutWords[3] = {{0, "rewind"}, {1, "advance"}, {2, "nothing"}};
const SETTINGS_WORD kCommandLanguageWords[4] = {
    {0, "custom"}, {1, "hpgl"}, {2, "dmpl"}, {3, "gpgl"}};
const SETTINGS_WORD kCommSpeedWords[3] = {{0, "s"}, {1, "m"}, {2, "f"}};
const SETTINGS_WORD kCurveResolutionWords[3] = {{0, "l"}, {1, "n"}, {2, "h"}};
const SETTINGS_WORD kCommSpeedPrefsWords[3] = {{0, "slow"}, {1, "medium"}, {2, "fast"}};
const SETTINGS_WORD kCurveResolutionPrefsWords[3] = {{0, "low"}, {1, "normal"}, {2, "high"}};
const SETTINGS_WORD kRegMarkLayoutWords[12] = {
    {0, "2"},   {1, "3t"},  {2, "3b"},    {3, "4"},    {4, "1tl"},   {5, "1tr"},
    {6, "1bl"}, {7, "1br"}, {8, "paper"}, {11, "3ta"}, {13, "3tbr"}, {14, "3bbr"},
};
const SETTINGS_WORD kRegMarkOffsetTypeWords[3] = {{0, "o"}, {1, "p"}, {2, "m"}};
