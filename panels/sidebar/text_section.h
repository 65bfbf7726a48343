#pragma once
// The Text section of the side bar: the font (from all fonts, the
// favourites or the fonts of this project), size, character width,
// tracking, leading, vertical offset, rotation or skew, sizing and
// justification of the selected texts, or of the characters being typed.
// It shows and edits the current text format, the record new characters
// take; each change to the texts is one undo step.
#include <cstdint>
#include <functional>

#include "appcontrols/fonts/font_samples.h"
#include "model/text/font_list.h"
#include "panels/sidebar/prop_sections.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

struct PROJECT_DOCUMENT;
struct PAGE_DATA;
struct FONT_CACHE;
struct FONT_INFO;
struct GLYPH_ATTRIBUTES;
class SELECTION_SET;
class CQZ_UndoAction_Mivo;

// The font list's views.
enum TEXT_FONT_VIEW : std::int32_t {
    TEXT_FONT_VIEW_ALL = 0,
    TEXT_FONT_VIEW_FAVORITES = 1,
    TEXT_FONT_VIEW_PROJECT = 2,
    TEXT_FONT_VIEW_RECENT = 3,  // not offered by the View list
};

// The first row of the font list while the selected texts' fonts differ.
inline constexpr const char16_t* kFontListMixedMarker = u"----------------";
// The last row of the sizing and rotation type lists while the values differ.
inline constexpr const char16_t* kTextListMixedMarker = u"-- mixed --";

class CQZ_MivoPropertiesSectionUI4Text : public CQZ_MivoPropertiesSectionUI4 {
public:
    explicit CQZ_MivoPropertiesSectionUI4Text(CQZ_MivoPropertiesUI4* owner);
    ~CQZ_MivoPropertiesSectionUI4Text() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5004; }
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;
    void OnUnitsChanged() override;

    // The main window's current document, page, selection and font cache
    // (null without them).
    CQZ_MivoWorkspaceUI* Workspace();
    PROJECT_DOCUMENT* Document();
    PAGE_DATA* Page();
    SELECTION_SET* Selection();
    FONT_CACHE* Fonts();
    // The fonts of a view (null without a font cache).
    const FONT_LIST* ViewFonts(std::int32_t view);

    // Shows the font (null: the fonts differ, the marker row is shown);
    // with apply the found font also goes to the selected texts, without an
    // undo step.
    void SelectFont(const FONT_INFO* font, bool apply);
    // Every row of the font list: 300 by 20 pixels.
    void MeasureFontItem(platform::MEASUREITEMSTRUCT& measure);
    void FillFontList(std::int32_t view);
    void SetUnits(std::int32_t documentUnits);
    // A font list of the main window changed at the index (added: a font
    // came in): the list is filled again when it shows that list.
    void RefreshFontList(std::int32_t view, std::int32_t index, bool added);
    void RefreshFavoriteFonts(std::int32_t index, bool added);
    void RefreshProjectFonts(std::int32_t index, bool added);
    void RefreshFourthFontList(std::int32_t index, bool added);

    void ApplySize();
    void ApplyWidth();
    void ApplyTracking();
    void ApplyLeading();
    void ApplyVerticalOffset();
    void ApplyRotate();
    void ApplySkew();
    // Each reads its box: false (the box shows its last value again) when
    // it holds no number; sizes below 0.05 inch become 0.05 inch.
    bool ParseSize(double& inches);
    bool ParseWidth(double& fraction);
    bool ParseTracking(double& fraction);
    bool ParseLeading(double& inches);
    bool ParseVerticalOffset(double& inches);

    void OnFontSelected();
    void OnViewSelected();
    void OnFavoriteButton();
    void OnBold();
    void OnItalic();
    void ReloadFonts();
    void LoadFontFile();
    void OnRotationTypeSelected();
    void OnSizingSelected();
    // Left, centre, right or full (TEXT_JUSTIFICATION).
    void Justify(std::int32_t kind);
    void OpenJustificationDialog();

    double unitFactor = 1.0;
    // 1 while the font list's first row is the mixed marker.
    int markerCount = 0;
    std::int32_t fontView = TEXT_FONT_VIEW_ALL;
    FONT_SAMPLE_LIST fontSamples;
    CQZ_ControlDropList viewList, fontList, sizingList, rotationTypeList;
    CQZ_ControlButton favoriteButton, reloadButton, loadFontButton, justifyOptions;
    CQZ_ControlButtonSticky boldButton, italicButton;
    CQZ_ControlButtonSticky justifyButtons[4];
    CQZ_ControlEditBoxMeasure sizeBox, widthBox, trackingBox, leadingBox, offsetBox;
    CQZ_ControlEditBox rotateBox, skewBox;

protected:
    virtual void RedrawMat();

private:
    // Whether an edit reaches whole texts (the arrow and node tools; with
    // `arrowOnly` the arrow tool alone) or the characters of the cursor.
    bool WholeTexts(bool arrowOnly);
    // The edit over the selected texts as one undo step of the name, when
    // every selected object is a text; true when it was recorded.
    bool RunTextEdit(std::uint32_t nameId,
                     const std::function<void(SELECTION_SET&, CQZ_UndoAction_Mivo*)>& edit);
    // What follows a recorded edit: redraw, the properties bar, and with
    // `update` the sections again.
    void AfterEdit(bool update);
    bool ParseLength(CQZ_ControlEditBoxMeasure& box, double& inches);
    bool ParsePercent(CQZ_ControlEditBoxMeasure& box, double& fraction);
    void OnBoxStepped(CQZ_ControlEditBox* box);
    void ShowJustification(std::int32_t kind);
    void RemoveFontMarker();
    void OnStyleFlag(bool bold);
};
