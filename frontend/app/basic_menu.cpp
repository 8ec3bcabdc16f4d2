#include "frontend/app/basic_menu.h"

#include "frontend/app/front_end.h"
#include "frontend/app/layout_subsystem.h"
#include "frontend/app/list_subsystem.h"
#include "frontend/display/display_device.h"
#include "frontend/display/layout/object_motion.h"
#include "frontend/display/sprite.h"
#include "platform/sdl/sdl_picture_decoder.h"
#include "platform/text.h"

#include <algorithm>

namespace quelix {

namespace {

constexpr int kDefaultFontHeight = 16;

// Position memory: top (int32), cursor (uint32), orientation (int16), little-endian.
constexpr size_t kPositionMemorySize = 10;

int32_t ReadLittleEndian(const std::string& bytes, size_t at, size_t size) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i)
        value |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    if (size == 2)
        return static_cast<int16_t>(value);
    return static_cast<int32_t>(value);
}

void AppendLittleEndian(std::string& bytes, uint32_t value, size_t size) {
    for (size_t i = 0; i < size; ++i)
        bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

TextAlign AlignOf(const std::string& textalign) {
    if (EqualsIgnoreCase1252(textalign, "CENTER"))
        return TextAlign::Center;
    if (EqualsIgnoreCase1252(textalign, "RIGHT"))
        return TextAlign::Right;
    return TextAlign::Left;
}

// The objects whose own picture is loaded once per layout.
bool HasOwnPicture(int kind) {
    return kind == kKindSnap || kind == kKindMarquee || (kind >= kKindCustom0 && kind <= kKindCustom4) ||
           kind == kKindLayout || IsImage(kind) || IsReflection(kind) || IsScrollText(kind);
}

} // namespace

BasicMenu::BasicMenu(ListSubsystem& lists, LayoutSubsystem& layout) : lists_(lists), layout_(layout) {}

BasicMenu::~BasicMenu() = default;

void BasicMenu::Attach(FrontEnd& frontEnd) {
    frontEnd_ = &frontEnd;
}

// -- Navigation --

NavigationHooks::Position BasicMenu::ReadPositionMemory(std::string_view configPath) {
    Position position;
    position.orientation = 1;
    auto bytes = frontEnd_->GetServices().files.ReadFile(std::string(configPath) + ".mem");
    if (!bytes)
        return position;
    if (bytes->size() >= 4)
        position.top = ReadLittleEndian(*bytes, 0, 4);
    if (bytes->size() >= 8)
        position.offset = ReadLittleEndian(*bytes, 4, 4);
    if (bytes->size() >= kPositionMemorySize)
        position.orientation = ReadLittleEndian(*bytes, 8, 2);
    return position;
}

void BasicMenu::SavePositionMemory() {
    const FrontEndConfig& config = frontEnd_->Config();
    if (config.NOWRITE != "NO" || config.path.empty())
        return;
    std::string bytes;
    AppendLittleEndian(bytes, static_cast<uint32_t>(Top()), 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(SelectedIndex() - Top()), 4);
    AppendLittleEndian(bytes, static_cast<uint32_t>(config.LAYOUTORIENTATION), 2);
    if (!frontEnd_->GetServices().files.WriteFile(config.path + ".mem", bytes))
        frontEnd_->GetServices().log.Write("Cannot write " + config.path + ".mem\r\n");
}

void BasicMenu::RestorePosition(const Position& position) {
    top_ = static_cast<size_t>(std::max(0, position.top));
    selected_ = top_ + static_cast<size_t>(std::max(0, position.offset));
    Scroll();
}

size_t BasicMenu::SelectedIndex() const {
    const size_t count = lists_.GameCount();
    return count == 0 ? 0 : std::min(selected_, count - 1);
}

size_t BasicMenu::Top() const {
    const size_t selected = SelectedIndex();
    const auto rows = static_cast<size_t>(Rows());
    size_t top = std::min(top_, selected);
    if (selected >= top + rows)
        top = selected - rows + 1;
    return top;
}

int BasicMenu::Rows() const {
    if (!layout_.HasObjectLayout())
        return 1;
    const LayoutObject& list = layout_.Object(kKindListTxt);
    return list.visible < 0 && list.nbitems > 0 ? list.nbitems : 1;
}

void BasicMenu::Scroll() {
    selected_ = SelectedIndex();
    top_ = Top();
}

void BasicMenu::NextEntry() {
    if (selected_ + 1 < lists_.GameCount())
        ++selected_;
    Scroll();
}

void BasicMenu::PreviousEntry() {
    if (selected_ > 0)
        --selected_;
    Scroll();
}

void BasicMenu::NextPage() {
    const size_t count = lists_.GameCount();
    if (count == 0)
        return;
    selected_ = std::min(SelectedIndex() + static_cast<size_t>(Rows()), count - 1);
    Scroll();
}

void BasicMenu::PreviousPage() {
    const size_t rows = static_cast<size_t>(Rows());
    const size_t selected = SelectedIndex();
    selected_ = selected > rows ? selected - rows : 0;
    Scroll();
}

void BasicMenu::Run() {
    if (lists_.GameCount() == 0)
        return;
    SavePositionMemory();
    frontEnd_->GetHooks().launch->LaunchGame(lists_.RomName(SelectedIndex()), false);
}

void BasicMenu::KeyToAction(uint32_t virtualKey) {
    const ActionKeyTable& keys = frontEnd_->GetSettings().actionKeys;
    const auto key = static_cast<int32_t>(virtualKey);
    const bool vertical = !layout_.HasObjectLayout() || layout_.Globals().control == 1;
    // Held Down or Up on a vertical list speeds up the longer it is held, unless each press counts.
    auto turbo = [&](void (BasicMenu::*move)()) {
        (this->*move)();
        if (frontEnd_->Flags().singleStep)
            return;
        for (int threshold = 20; threshold <= 100; threshold += 20) {
            if (frontEnd_->AutoRepeatCount() > threshold)
                (this->*move)();
        }
    };
    if (key == keys[kActionDown]) {
        if (vertical)
            turbo(&BasicMenu::NextEntry);
        else
            NextPage();
    } else if (key == keys[kActionUp]) {
        if (vertical)
            turbo(&BasicMenu::PreviousEntry);
        else
            PreviousPage();
    } else if (key == keys[kActionRight]) {
        vertical ? NextPage() : NextEntry();
    } else if (key == keys[kActionLeft]) {
        vertical ? PreviousPage() : PreviousEntry();
    } else if (key == keys[kActionPlayer1Start] || key == keys[kActionEnter]) {
        Run();
    }
}

void BasicMenu::HandleClick(int x, int y) {
    layout_.Zones().Click(x, y, *this);
}

void BasicMenu::RunClickAction(ClickAction action) {
    switch (action) {
    case ClickAction::NextGame:
        NextEntry();
        break;
    case ClickAction::PrevGame:
        PreviousEntry();
        break;
    case ClickAction::PageUp:
        PreviousPage();
        break;
    case ClickAction::PageDown:
        NextPage();
        break;
    case ClickAction::RunGame:
        Run();
        break;
    case ClickAction::GoBack:
    case ClickAction::Exit:
    case ClickAction::None:
        break; // going back and leaving belong to the idle and exit side, not here yet
    }
}

// -- Frame composition --

DisplayDevice* BasicMenu::Device() {
    return &frontEnd_->GetServices().display;
}

const SpriteContext* BasicMenu::Context() {
    if (context_)
        return context_.get();
    Services& services = frontEnd_->GetServices();
    PictureDecoder* decoder = &services.pictures;
    if (!decoder) {
        ownDecoder_ = std::make_unique<SdlPictureDecoder>();
        decoder = ownDecoder_.get();
    }
    TextRenderer* text = &services.text;
    if (!text)
        return nullptr;
    context_ = std::make_unique<SpriteContext>(SpriteContext{services.files, *decoder, *text, services.log});
    return context_.get();
}

Sprite* BasicMenu::LoadSprite(std::string_view fileName) {
    const SpriteContext* context = Context();
    if (!context || fileName.empty())
        return nullptr;
    auto sprite = std::make_unique<Sprite>(*context);
    // A picture that does not load leaves the engine's placeholder, which names the missing file.
    sprite->CreateFromFile(JoinPath(layout_.Folder(), fileName));
    if (sprite->IsEmpty())
        return nullptr;
    return sprite.release();
}

void BasicMenu::LoadPictures() {
    for (auto& picture : pictures_)
        picture.reset();
    selectionBar_.reset();
    scrollTexts_ = {};
    snapshot_.reset();
    snapshotChosen_ = false;
    loadedGeneration_ = layout_.Generation();
    picturesLoaded_ = true;
    if (!layout_.HasObjectLayout())
        return;
    auto& objects = layout_.State().Objects();
    for (int kind = 0; kind < kLayoutObjectCount; ++kind) {
        const LayoutObject& object = objects[kind];
        if (object.visible >= 0)
            continue;
        if (HasOwnPicture(kind) || kind == kKindListTxt)
            pictures_[kind].reset(LoadSprite(object.imagefilename));
        if (kind == kKindListTxt)
            selectionBar_.reset(LoadSprite(object.selectionfilename));
        // A reflection without a starting picture still needs a surface to copy the frame into.
        if (IsReflection(kind) && !pictures_[kind] && Context()) {
            auto blank = std::make_unique<Sprite>(*Context());
            if (blank->CreateBlank(std::max(1, object.srcwidth), std::max(1, object.srcheight)))
                pictures_[kind] = std::move(blank);
        }
        if (pictures_[kind] && !IsReflection(kind)) { // a reflection turns its content at each frame
            if (object.mirrored != 0)
                pictures_[kind]->RequestMirror();
            if (object.flipped != 0)
                pictures_[kind]->RequestFlip();
        }
    }
}

void BasicMenu::UpdateSnapshot(const LayoutObject& object, const std::string& rom) {
    if (snapshotChosen_ && rom == snapshotRom_)
        return;
    snapshotChosen_ = true;
    snapshotRom_ = rom;
    snapshot_.reset();
    const FrontEndConfig& config = frontEnd_->Config();
    const std::string path = config.SNAPDIR + rom + "." + config.SNAPEXTENSION;
    const SpriteContext* context = Context();
    if (rom.empty() || !context || !frontEnd_->GetServices().files.IsFile(path))
        return;
    auto sprite = std::make_unique<Sprite>(*context);
    if (!sprite->CreateFromFile(path))
        return; // a snapshot that does not decode: the object's own picture stands in
    if (object.mirrored != 0)
        sprite->RequestMirror();
    if (object.flipped != 0)
        sprite->RequestFlip();
    snapshot_ = std::move(sprite);
}

void BasicMenu::DrawSprite(Sprite& sprite, const LayoutObject& object, const LayoutRect& rect, int opacity) {
    Surface& target = Device()->BackBuffer();
    sprite.SetColourKey(layout_.State().Globals().transparentKey);
    sprite.EnableColourKey(object.usetransparentcolor != 0);
    sprite.PlaceResized(rect.left, rect.top, rect.width, rect.height);
    if (opacity >= 255)
        sprite.Draw(target);
    else if (opacity > 0)
        sprite.DrawBlended(target, opacity);
}

void BasicMenu::DrawPicture(Sprite& sprite, const LayoutObject& object) {
    if (ScrollsInPlace(object.kindIndex)) {
        if (object.scrollStepX > 0)
            sprite.Scroll(ScrollDirection::Right, object.scrollStepX);
        else if (object.scrollStepX < 0)
            sprite.Scroll(ScrollDirection::Left, -object.scrollStepX);
        if (object.scrollStepY > 0)
            sprite.Scroll(ScrollDirection::Down, object.scrollStepY);
        else if (object.scrollStepY < 0)
            sprite.Scroll(ScrollDirection::Up, -object.scrollStepY);
    }
    const int opacity = object.kindIndex == kKindLayout ? 255 : object.alpha;
    ForEachCopyPlacement(object, [&](const LayoutRect& rect) { DrawSprite(sprite, object, rect, opacity); });
    DrawSprite(sprite, object, CurrentPlacement(object), opacity);
}

void BasicMenu::DrawReflection(Sprite& sprite, const LayoutObject& object) {
    Surface& back = Device()->BackBuffer();
    const ReflectionGeometry geometry = GetReflectionGeometry(object, back.Width(), back.Height());
    if (geometry.source.width <= 0 || geometry.source.height <= 0)
        return;
    Surface& picture = sprite.Picture();
    const Rect source{geometry.source.left, geometry.source.top, geometry.source.left + geometry.source.width,
                      geometry.source.top + geometry.source.height};
    Blit(picture, picture.Bounds(), back, source);
    if (geometry.mirrored)
        picture.MirrorInPlace();
    if (geometry.flipped)
        picture.FlipInPlace();
    DrawSprite(sprite, object, geometry.destination, object.alpha);
}

void BasicMenu::DrawScrollText(Sprite& font, const LayoutObject& object) {
    if (!ScrollTextDrawable(object))
        return;
    BitmapFontText& text = scrollTexts_[object.kindIndex];
    text.SetFont(object.bitmapfontwitdth, object.bitmapfontheight, object.nbcharbyrow);
    text.SetBoxWidth(object.width);
    if (object.scrollTextChanged || text.Text() != object.scrollText)
        text.SetText(object.scrollText);
    if (object.textStepPixels != 0)
        text.Step(object.textStepPixels);
    Surface& cells = font.Picture();
    if (object.usetransparentcolor != 0)
        cells.SetColourKey(layout_.Globals().transparentKey);
    else
        cells.SetColourKey(std::nullopt);
    text.Draw(cells, Device()->BackBuffer(), object.left, object.top);
}

void BasicMenu::DrawTextList(const LayoutObject& object) {
    DisplayDevice& device = *Device();
    if (Sprite* background = pictures_[kKindListTxt].get())
        DrawSprite(*background, object, {object.left, object.top, object.width, object.height}, object.alpha);

    const size_t count = lists_.GameCount();
    if (count == 0 || object.nbitems <= 0)
        return;
    const StringList& texts = lists_.Lists().displayTexts;
    const int height = object.font_sizey > 0 ? object.font_sizey : kDefaultFontHeight;
    const uint32_t colour = static_cast<uint32_t>(object.font_color);
    const TextAlign align = AlignOf(object.textalign);
    device.SetFaceName(object.fontname.empty() ? std::string("Arial") : object.fontname);

    const size_t top = Top();
    const size_t selected = SelectedIndex();
    for (int row = 0; row < object.nbitems && top + static_cast<size_t>(row) < count; ++row) {
        const size_t index = top + static_cast<size_t>(row);
        const int shift = static_cast<size_t>(row) < object.rowOffsets.size() ? object.rowOffsets[row] : 0;
        const int rowTop = object.top + row * (height + object.offset);
        const Rect textRect{object.left + shift, rowTop, object.left + shift + object.width,
                            rowTop + object.height};
        const std::string& text = index < texts.size() ? texts[index] : lists_.Lists().gameList[index];
        auto drawText = [&] { device.DrawTextInRect(textRect, text, 0, height, colour, align, false); };
        if (index != selected || !selectionBar_) {
            drawText();
            continue;
        }
        LayoutRect bar{object.left + object.listhseloffset +
                           (object.includehorizontaloffset == 0 ? shift : 0),
                       rowTop + object.listvseloffset, object.width + object.listrseloffset,
                       height + object.listbseloffset};
        if (object.includeoffset != 0) {
            bar.top -= object.offset / 2;
            bar.height += object.offset;
        }
        if (object.selectionforeground != 0)
            drawText();
        DrawSprite(*selectionBar_, object, bar, object.alphaselection);
        if (object.selectionforeground == 0)
            drawText();
    }
}

void BasicMenu::ComposeMenuFrame() {
    DisplayDevice* device = frontEnd_ ? Device() : nullptr;
    if (!device || !device->Initialised())
        return;
    device->BackBuffer().Fill(0);
    if (!picturesLoaded_ || loadedGeneration_ != layout_.Generation())
        LoadPictures();

    const size_t count = lists_.GameCount();
    const std::string rom = count > 0 ? lists_.RomName(SelectedIndex()) : std::string();
    layout_.AdvanceMotion(count > 0 ? &rom : nullptr);
    if (!layout_.HasObjectLayout())
        return;

    for (const LayoutObject& object : layout_.State().DrawList()) {
        if (!object.blinkShown)
            continue;
        const int kind = object.kindIndex;
        if (kind == kKindListTxt) {
            DrawTextList(object);
            continue;
        }
        if (kind == kKindSnap)
            UpdateSnapshot(object, rom);
        Sprite* sprite = kind == kKindSnap && snapshot_           ? snapshot_.get()
                         : kind >= 0 && kind < kLayoutObjectCount ? pictures_[kind].get()
                                                                  : nullptr;
        if (!sprite)
            continue;
        if (IsReflection(kind))
            DrawReflection(*sprite, object);
        else if (IsScrollText(kind))
            DrawScrollText(*sprite, object);
        else
            DrawPicture(*sprite, object);
    }
}

} // namespace quelix
