#include "tools/layouteditor/document/editor_object.h"

namespace quelix {

namespace {

constexpr EditorObjectInfo kInfo[kLayoutObjectCount] = {
    {"Snap", "MissingSnapshot.png", "snap", true, false},
    {"Text List", "Listbkground.png", "Text List", false, true},
    {"Marquee List", "MissingMarquee.png", "Pict. List", false, true},
    {"Marquee", "MissingMarquee.png", "marquee", true, false},
    {"Info Zone", "Info.png", "Info Zone", false, false},
    {"Static Custom 0", "Custom0.png", "custom0", false, false},
    {"Dynamic Custom 1", "MissingCustom1.png", "Dyn.cust1", true, false},
    {"Dynamic Custom 2", "MissingCustom2.png", "Dyn.cust2", true, false},
    {"Static Custom 3", "Custom3.png", "custom3", false, false},
    {"Static Custom 4", "Custom4.png", "custom4", false, false},
    {"Main Background", "Layout.png", "Layout/Video", false, false},
    {"Click zone 1", "feedback1.png", "clickzone1"},
    {"Click zone 2", "feedback2.png", "clickzone2"},
    {"Click zone 3", "feedback3.png", "clickzone3"},
    {"Click zone 4", "feedback4.png", "clickzone4"},
    {"Click zone 5", "feedback5.png", "clickzone5"},
    {"Click zone 6", "feedback6.png", "clickzone6"},
    {"Click zone 7", "feedback7.png", "clickzone7"},
    {"Picture 1", "image1.png", "Image1/Video"},
    {"Picture 2", "image2.png", "Image2/Video"},
    {"Picture 3", "image3.png", "Image3/Video"},
    {"Picture 4", "image4.png", "Image4/Video"},
    {"Picture 5", "image5.png", "Image5/Video"},
    {"Picture 6", "image6.png", "Image6/Video"},
    {"Picture 7", "image7.png", "Image7/Video"},
    {"Scroll Text 1", "scrolltext1.png", "scrolltext1"},
    {"Scroll Text 2", "scrolltext2.png", "scrolltext2"},
    {"Scroll Text 3", "scrolltext3.png", "scrolltext3"},
    {"Scroll Text 4", "scrolltext4.png", "scrolltext4"},
    {"Scroll Text 5", "scrolltext5.png", "scrolltext5"},
    {"Scroll Text 6", "scrolltext6.png", "scrolltext6"},
    {"Scroll Text 7", "scrolltext7.png", "scrolltext7"},
    {"Reflection 1", "reflection.png", "reflection1"},
    {"Reflection 2", "reflection.png", "reflection2"},
    {"Reflection 3", "reflection.png", "reflection3"},
    {"Reflection 4", "reflection.png", "reflection4"},
    {"Reflection 5", "reflection.png", "reflection5"},
    {"Reflection 6", "reflection.png", "reflection6"},
    {"Reflection 7", "reflection.png", "reflection7"},
};

} // namespace

const EditorObjectInfo& ObjectInfo(int index) {
    return kInfo[index];
}

EditorObject FreshEditorObject(int index) {
    EditorObject object;
    LayoutRecord& r = object.record;
    r.kindIndex = index;
    r.width = 320;
    r.height = 200;
    r.srcwidth = 320;
    r.srcheight = 200;
    r.alpha = 255;
    r.alphaselection = 255;
    r.layer = index >= kKindClickZone1 ? index : 0;
    r.selectionpos = 0;
    r.nbcharbyrow = 0;
    r.txtscrolldelay = 0;
    r.scrolldelay = 0;
    r.trajectoryreplication = 0;
    r.trajectoryreplicationindex = 0;
    r.visible = 0;
    r.dynamik = FlagValue(kInfo[index].dynamic);
    r.hasSelection = FlagValue(kInfo[index].hasSelection);
    r.fixselection = 0;
    r.includeoffset = 0;
    r.includehorizontaloffset = 0;
    r.useimagemask = 0;
    r.useselectionmask = 0;
    r.listfreemode = 0;
    r.listfontdef = 0;
    r.listalphadef = 0;
    r.blink = 0;
    r.usetrajectory = 0;
    r.trajectoryonepass = 0;
    r.mirrored = 0;
    r.flipped = 0;
    r.gradualmask = 0;
    r.selectionforeground = -1;
    r.trajectoryignoreresize = -1;
    r.usetransparentcolor = -1;
    r.textalign = "LEFT";
    r.defaultext.clear();
    return object;
}

EditorObject NewLayoutObject(int index) {
    EditorObject object = FreshEditorObject(index);
    LayoutRecord& r = object.record;
    r.left = r.top = 20 * index;
    r.width = r.height = 100;
    r.nbitems = 5;
    r.layer = index;
    r.fontname = "courrier";
    r.font_sizex = 10;
    r.font_sizey = 40;
    object.transparentColour = 0;
    if (index == kKindLayout) {
        r.left = r.top = 0;
        r.width = 640;
        r.height = 480;
    }
    return object;
}

} // namespace quelix
