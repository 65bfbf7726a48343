#pragma once
// The browser's own style sheet: how elements look before a page's styles.

namespace browser {

extern const char kMasterStyleSheet[];

}  // namespace browser
