#pragma once
// Two saves of one document differ where the project writer draws numbers
// afresh for every save; tests that compare saved projects compare them
// without those.
#include <cstdint>
#include <cstdio>
#include <regex>
#include <sstream>
#include <string>

#include "model/kinds/shape.h"
#include "projectfile/context/mesk_context.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/mesk_v456.h"

namespace saved_text {

// The saved text without what the writer draws afresh for every save, so
// that two saves of one document differ there: the mat check numbers, and
// the seeds that hide each path's coordinates. Each "pth" element is given
// as the nodes it decodes to instead.
inline std::string WithoutDrawnNumbers(const std::string& saved) {
    static const std::regex check(R"re( mat_([fc])="\d+")re");
    static const std::regex list(R"re(emx="(\d+)")re");
    static const std::regex path(R"re(<pth i="(\d+)" t="(\w*)" s="(\d+)" pts="([^"]*)"/>)re");
    const MESK_V456_FORM form{5};
    std::istringstream lines(saved);
    std::string line, out;
    std::uint32_t listSeed = 0;
    while (std::getline(lines, line)) {
        line = std::regex_replace(line, check, " mat_$1=\"*\"");
        std::smatch match;
        if (std::regex_search(line, match, list)) {
            listSeed = static_cast<std::uint32_t>(std::stoul(match[1]));
            line = match.prefix().str() + "emx=\"*\"" + match.suffix().str();
        } else if (std::regex_search(line, match, path)) {
            const MESK_PATH_SEEDS seeds{listSeed, static_cast<std::uint32_t>(std::stoul(match[3])),
                                        static_cast<std::uint32_t>(std::stoul(match[1]))};
            CQZ_MivoObjectShape shape;
            MESK_CONTEXT context;
            ParsePathPoints(form, context, shape, CQZ_String::FromUtf8(match[4].str()).ToWString(),
                            seeds);
            line = "<pth i=\"" + match[1].str() + "\" t=\"" + match[2].str() + "\"";
            line += context.error != 0 ? " undecodable" : "";
            for (const BEZIER_PATH* decoded : shape.outline.paths) {
                line += " |";
                for (const PATH_NODE* node : decoded->nodes) {
                    char text[96];
                    std::snprintf(text, sizeof text, " %d:%.9g,%.9g", node->kind, node->x, node->y);
                    line += text;
                }
            }
            line += " />";
        }
        out += line + "\n";
    }
    return out;
}

}  // namespace saved_text
