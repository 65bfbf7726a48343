/*
 * Holds the default look of HTML elements as one block of CSS text, compiled into the program so
 * that it needs no file at run time. It settles which elements are blocks, inline, table parts or
 * not shown, and gives them margins, fonts and list markers. Including the header matters: its
 * extern declaration gives this const array external linkage, without which other files could not
 * link to it.
 */
#include "ui/browser_engine/html_master_css.h"

namespace browser {

// The raw string is CSS to its last character, so notes inside it would have to be CSS comments,
// and the closing mark must not occur in the rules. Margins in em follow the element's own font
// size: with a 14-pixel parent, h1 is 28 pixels and its margins about 19. Nested lists rely on the
// longer selector winning: a ul inside one list gets circles, inside two squares, and both lose
// their top and bottom margins. Taking an element out of the display: none rule would let its
// content take up room on the page.
const char kMasterStyleSheet[] = R"css(
html { display: block; height: 100%; width: 100%; position: relative; }
head, script, style, title, link, meta, base, noscript, template, object, embed, iframe,
applet, param, area, map { display: none; }
body { display: block; margin: 8px; height: 100%; width: 100%; }
p { display: block; margin-top: 1em; margin-bottom: 1em; }
b, strong { display: inline; font-weight: bold; }
i, em, cite, var { display: inline; font-style: italic; }
u, ins { text-decoration: underline; }
s, strike, del { text-decoration: line-through; }
center { text-align: center; display: block; }
a:link, a { text-decoration: underline; color: #00f; cursor: pointer; }
h1, h2, h3, h4, h5, h6, div, section, article, header, footer, nav, main, aside, address,
figure, figcaption { display: block; }
h1 { font-weight: bold; margin-top: 0.67em; margin-bottom: 0.67em; font-size: 2em; }
h2 { font-weight: bold; margin-top: 0.83em; margin-bottom: 0.83em; font-size: 1.5em; }
h3 { font-weight: bold; margin-top: 1em; margin-bottom: 1em; font-size: 1.17em; }
h4 { font-weight: bold; margin-top: 1.33em; margin-bottom: 1.33em; }
h5 { font-weight: bold; margin-top: 1.67em; margin-bottom: 1.67em; font-size: 0.83em; }
h6 { font-weight: bold; margin-top: 2.33em; margin-bottom: 2.33em; font-size: 0.67em; }
br { display: block; }
br[clear="all"] { clear: both; }
br[clear="left"] { clear: left; }
br[clear="right"] { clear: right; }
span { display: inline; }
img { display: inline-block; }
img[align="right"] { float: right; }
img[align="left"] { float: left; }
hr { display: block; margin-top: 0.5em; margin-bottom: 0.5em; margin-left: auto;
     margin-right: auto; border-style: inset; border-width: 1px; color: gray; }
blockquote { display: block; margin-top: 1em; margin-bottom: 1em; margin-left: 40px;
             margin-right: 40px; }
pre, xmp, listing, plaintext { display: block; font-family: monospace; white-space: pre;
                               margin: 1em 0; }
code, kbd, samp, tt { font-family: monospace; }
sub { vertical-align: sub; font-size: smaller; }
sup { vertical-align: super; font-size: smaller; }
small { font-size: smaller; }
big { font-size: larger; }
ul, menu, dir { display: block; list-style-type: disc; margin-top: 1em; margin-bottom: 1em;
                margin-left: 0; margin-right: 0; padding-left: 40px; }
ol { display: block; list-style-type: decimal; margin-top: 1em; margin-bottom: 1em;
     margin-left: 0; margin-right: 0; padding-left: 40px; }
li { display: list-item; }
ul ul, ol ul { list-style-type: circle; }
ol ol ul, ol ul ul, ul ol ul, ul ul ul { list-style-type: square; }
ul ul, ul ol, ol ol, ol ul { margin-top: 0; margin-bottom: 0; }
dl { display: block; margin-top: 1em; margin-bottom: 1em; }
dt { display: block; }
dd { display: block; margin-left: 40px; }
table { display: table; border-collapse: separate; border-spacing: 2px; border-top-color: gray;
        border-left-color: gray; border-bottom-color: black; border-right-color: black; }
table[border] { border-style: solid; border-width: 1px; }
table[border] td, table[border] th { border-style: solid; border-width: 1px;
                                     border-color: gray; }
thead { display: table-header-group; vertical-align: middle; }
tbody { display: table-row-group; vertical-align: middle; }
tfoot { display: table-footer-group; vertical-align: middle; }
tr { display: table-row; vertical-align: inherit; }
td, th { display: table-cell; vertical-align: inherit; padding: 1px; }
th { font-weight: bold; text-align: center; }
caption { display: table-caption; text-align: center; }
input, textarea, select, button { display: inline-block; }
)css";

}  // namespace browser
