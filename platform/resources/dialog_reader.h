#pragma once
// Reading one <dialog> element of a resource file (internal).
//
//   <dialog id="612" caption="Cut" style="WS_CAPTION|WS_SYSMENU|DS_MODALFRAME"
//           width="220" height="120" font="Sans" fontsize="9">
//     <label id="100" text="&amp;Name:" x="7" y="9" width="40" height="8"/>
//     <edit id="101" x="50" y="7" width="160" height="12"/>
//     <rows margin="7" spacing="4" labelwidth="60">
//       <pair label="Copies:"><edit id="102"/></pair>
//       <row><check id="103" text="Mirror"/><check id="104" text="Weed"/></row>
//       <group text="Speed"><row><radio id="105" text="Slow" style="WS_GROUP"/></row></group>
//       <buttons><defbutton id="1" text="OK"/><button id="2" text="Cancel"/></buttons>
//     </rows>
//   </dialog>
//
// Item elements: label, button, defbutton, check, radio, group (a group box
// at an explicit place), edit, combo, icon, and control (with class="...").
// Each adds its usual styles; style="..." adds words, "~WORD" removes one.
// Sizes and positions are dialog units. Inside <rows> the positions come
// from the layout; a missing dialog width or height is fitted to the rows.
#include <libxml/tree.h>

#include <cstdint>
#include <string>

#include "platform/resources/dialog_template.h"

namespace platform {

// Bounds that keep a hostile file from building huge dialogs.
constexpr std::size_t kMaxDialogItems = 1024;
constexpr int kMaxDialogUnits = 4096;
constexpr int kMaxLayoutDepth = 8;

bool ReadDialogElement(const xmlNode* node, std::uint32_t& id, DialogTemplate& dialog,
                       std::string* error);

}  // namespace platform
