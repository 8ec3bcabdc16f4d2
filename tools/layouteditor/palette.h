#pragma once
// The palette "Tools": eleven pages of properties of the selected object. Apply (General, Effects,
// Mask and List Editor) takes its fields together; the other controls change the object at once.
#include "tools/layouteditor/document/editor_controller.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <map>
#include <utility>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;

namespace quelix {

class Dialogs;

enum PalettePage {
    kPageGeneral,
    kPageEffects,
    kPageImages,
    kPageFont,
    kPageMask,
    kPageListEditor,
    kPageAction,
    kPageDisplayEvent,
    kPageScrollText,
    kPageTrajectory,
    kPageReflection,
    kPageCount
};
// Which pages an object shows.
std::vector<PalettePage> PagesOf(int index);

// The commands of the palette that need the window (file choosers and copies).
struct PaletteCommands {
    std::function<void()> changed;        // the object changed: redraw
    std::function<void(PictureSlot)> changePicture;
    std::function<void(bool selection)> changeMask;
    std::function<void(bool selection)> importVideo;
    std::function<void(bool selection)> deleteVideo;
    std::function<void()> chooseTrajectory;
    std::function<void(bool freeMode)> openListEditor;
    // The layout folder's picture of a file name; a null image when there is none.
    std::function<QImage(const std::string& name)> picture;
};

class Palette : public QWidget {
    Q_OBJECT
public:
    Palette(EditorController& controller, Dialogs& dialogs, PaletteCommands commands, QWidget* parent = nullptr);

    // Fills every page from the selected object and shows its pages (none without a shown selection).
    void Fill();
    // During a drag: the position fields follow the object.
    void ShowGeometry(const LayoutRecord& record);
    // The shared Apply of the General, Effects, Mask and List Editor pages.
    void Apply();
    QTabWidget* Tabs() const { return tabs_; }
    // The list editor's result: the positions box (free mode) or the row offsets field.
    void SetListEditorResult(const std::string& text, bool freeMode);
    bool PageShown(PalettePage page) const;
    // The font styles chosen so far (the layout file has no key for them): forgotten with the document.
    void ForgetFontStyles() { fontStyles_.clear(); }

protected:
    // Placed beside the main window, the palette may stand past the screen's edge: it moves back in.
    void showEvent(QShowEvent* event) override;

private:
    QWidget* BuildGeneral();
    QWidget* BuildEffects();
    QWidget* BuildImages();
    QWidget* BuildFont();
    QWidget* BuildMask();
    QWidget* BuildListEditor();
    QWidget* BuildAction();
    QWidget* BuildDisplayEvent();
    QWidget* BuildScrollText();
    QWidget* BuildTrajectory();
    QWidget* BuildReflection();
    LayoutRecord* Record();
    // Runs edit on the selected record unless the palette is being filled, then redraws.
    void AtOnce(const std::function<void(LayoutRecord&)>& edit);
    void FillRowChoosers();
    // A "?" button that shows one quick help text.
    QPushButton* HelpButton(const char* name, std::string_view text);
    void ShowFontSample();
    void ShowPreviews(const LayoutRecord& record);
    // Which font "Change Font" and the sample stand for: the object's (row -1) or one row's.
    std::pair<int, int> FontKey() const;

    EditorController& controller_;
    Dialogs& dialogs_;
    PaletteCommands commands_;
    bool filling_ = false;
    QTabWidget* tabs_;
    QWidget* pages_[kPageCount] = {};
    // General
    QSpinBox *x_, *y_, *w_, *h_;
    QLineEdit* text_;
    QSpinBox *nbItems_, *selectionPos_, *space_;
    QCheckBox *fixSelection_, *includeSpace_, *selectionForeground_;
    QComboBox* alignment_;
    QWidget* listFields_;
    QWidget* textField_;
    QLabel* alignmentLabel_;
    // Effects
    QSpinBox *alpha_, *selectionAlpha_, *speed_, *scrollDelay_;
    QComboBox *scrolling_, *alphaRow_;
    QCheckBox *perRowAlpha_, *useTransparent_, *mirrored_, *flipped_;
    // Images
    QPushButton *changeImage_, *changeSelection_, *importVideo_, *deleteVideo_, *importSelectionVideo_,
        *deleteSelectionVideo_;
    QCheckBox* videoSound_;
    // Font
    QLabel* fontSample_;
    QCheckBox* perRowFont_;
    QComboBox* fontRow_;
    QLabel* fontRowHint_;
    struct FontStyle {
        bool bold = false, italic = false, underline = false, strikeOut = false;
    };
    std::map<std::pair<int, int>, FontStyle> fontStyles_; // (object, row or -1)
    // Picture previews: picture, selection picture (Images), picture mask, selection mask (Mask).
    QLabel* previews_[4] = {};
    // Mask
    QCheckBox *useImageMask_, *useSelectionMask_, *gradualMask_;
    // List editor
    QRadioButton *freeMode_, *offsetMode_;
    QPlainTextEdit* positions_;
    QLineEdit* offsets_;
    QCheckBox* followOffset_;
    QSpinBox *hsel_, *vsel_, *rsel_, *bsel_;
    // Action, display event
    QComboBox *action_, *displayEvent_;
    QCheckBox* blink_;
    QSpinBox *visibleFor_, *hiddenFor_;
    // Scroll text
    QSpinBox *charsPerRow_, *fontWidth_, *fontHeight_, *scrollSpeed_, *textDelay_;
    QLineEdit* scrollText_;
    // Trajectory
    QCheckBox *useTrajectory_, *ignoreResize_, *onePass_;
    QLineEdit* trajectoryFile_;
    QSpinBox *replication_, *startIndex_, *replicationIndex_, *moveEach_, *xToAdd_, *yToAdd_;
    // Reflection
    QSpinBox *srcX_, *srcY_, *srcW_, *srcH_;
};

// The click zone actions by entry (the last entry empty) and the scroll directions' names.
extern const std::array<std::pair<std::string_view, std::string_view>, 8> kClickZoneActions;

} // namespace quelix
