#pragma once
// Settings of a rhinestone design: stone size and spacing, outline or fill
// placement, and the options of the rhinestone tools. The design model owns
// the behaviour; the preferences keep two records with their defaults.
#include <cstdint>
#include <string>

// A stone of the rhinestone library (owned by the library).
struct RHINESTONE_LIBRARY_ENTRY;

struct RHINESTONE_SETTINGS {
    double stoneSize;                       // "sizemm", millimetres
    double spacing;                         // "spacingmm", millimetres
    std::int32_t adjustAmount;              // "aat", percent of the pitch
    std::int32_t adjustDirection;           // "aast": 0 "mp", 1 "m", 2 "p"
    std::uint8_t fill;                      // "fill"
    std::uint8_t evenSpacing;               // "aa"
    std::uint8_t polygonOutlines;           // not stored
    const RHINESTONE_LIBRARY_ENTRY* stone;  // "name"
    // The name a project gave for a stone no rhinestone library knew, kept
    // so that it is written back unchanged; empty with a library's stone.
    std::u16string stoneName;
    std::uint8_t outline;                   // "outline"
    std::int32_t fillPattern;  // "fill_pat": 0 "cn", 1 "fdl", 2 "fdr", 3 "gr", 4 "ln", 5 "ry"
    double fillStoneSize;      // "sizemm_f"
    double fillSpacing;        // "spacingmm_f"
    std::int32_t outlineSize;  // "out_sz"
    double outlineSizeMm;      // "out_szmm"
    double fadeLength;         // "fade_l"
    double fadeGap;            // "fade_gap1", inches
    std::int32_t fadeAmount;   // "fade_a"
    std::uint8_t stagger;      // "stag"
    double unstoredScale[2];
    std::int32_t unstoredCount[2];
    double unstoredReal[3];
    std::int32_t unstoredAmount[2];
    double unstoredStep;
    std::int32_t originCorner;         // "org": 1 "tl", 2 "tr", 3 "bl", 4 "br"
    double originX;                    // "orgx"
    double originY;                    // "orgy"
    std::int32_t fillAngle;            // "ang_f"
    std::uint8_t corner;               // "corner"
    std::uint8_t fillCorner;           // "corner_f"
    std::uint8_t fillEvenSpacing;      // "aa_f"
    std::int32_t fillAdjustAmount;     // "aat_f"
    std::int32_t fillAdjustDirection;  // "aast_f"

    // Every field to its default; cannot fail.
    void Init() {
        stoneSize = 3.2;
        spacing = 2.0;
        adjustAmount = 50;
        adjustDirection = 0;
        fill = 0;
        evenSpacing = 0;
        polygonOutlines = 0;
        stone = nullptr;
        stoneName.clear();
        outline = 1;
        fillPattern = 3;
        fillStoneSize = 3.2;
        fillSpacing = 2.0;
        outlineSize = 1;
        outlineSizeMm = 2.0;
        fadeLength = 0.0;
        fadeGap = 4.0 / 25.4;
        fadeAmount = 30;
        stagger = 0;
        unstoredScale[0] = unstoredScale[1] = 1.0;
        unstoredCount[0] = unstoredCount[1] = 0;
        unstoredReal[0] = 1.5;
        unstoredReal[1] = 0.1;
        unstoredReal[2] = 0.0;
        unstoredAmount[0] = 50;
        unstoredAmount[1] = 2;
        unstoredStep = 0.1;
        originCorner = 1;
        originX = 0.0;
        originY = 0.0;
        fillAngle = 0;
        corner = 0;
        fillCorner = 0;
        fillEvenSpacing = 1;
        fillAdjustAmount = 30;
        fillAdjustDirection = 0;
    }

    // Every field, doubles exactly (a NaN equals nothing), the stone by identity.
    bool operator==(const RHINESTONE_SETTINGS&) const = default;
};
