// The dispatcher of the browser's command keys and the two small windows it
// draws itself.
#pragma once

#include <string>

#include "zph/zph_state.h"

namespace zph {

// Acts on Key_Name: compares it, in a fixed order, with every command key
// and runs the command of the one it names, where the browser's mode allows.
// A command that changes Key_Name (most empty it) keeps the later tests from
// matching, so one key never runs two commands.
void In_key2(Zph& z);

// The keys that end the run from the browser: "ALT X", "ALT Q", "CTRL X", "CTRL Q".
bool Is_Quit_Key(const std::string& key_name);

// DEL: asks in a small window; "Y" deletes the highlighted tagline.
void Confirm_Delete(Zph& z);

// M: adds the highlighted tagline to XR.REP and says so for a moment.
void Multiple_Tag_Saved(Zph& z);

}  // namespace zph
