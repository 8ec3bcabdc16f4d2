#include "tools/manager/settings_table.h"

#include "formats/config/front_end_config.h"
#include "platform/text.h"

#include <algorithm>
#include <deque>
#include <unordered_map>

namespace quelix {

namespace {

// Page paths, as tab captions.
const char* const kGeneral = "General";
const char* const kPrincipaux = "Repertoires/Principaux";
const char* const kLayoutDirs = "Repertoires/Layout";
const char* const kTechniques = "Repertoires/Techniques";
const char* const kEmulators = "Avancés/Options emulateurs";
const char* const kGameListSub = "Avancés/Game List";
const char* const kPlugins = "Avancés/Plug'ins";
const char* const kException = "Avancés/Exception";
const char* const kLegacy = "Avancés/Quelix <0.15";
const char* const kMetaData = "Meta Data";
const char* const kGameList = "Game List";
const char* const kScreenSaver = "Screen Saver";
const char* const kOptions1 = "Options/Options 1";
const char* const kOptions2 = "Options/Options 2";
const char* const kOptions3 = "Options/Option 3";
const char* const kOptions4 = "Options/Option 4";
const char* const kExploitation = "Exploitation";
const char* const kAutomatic = "Commandes Externes/Automatic";
const char* const kUserAction = "Commandes Externes/Action Utilisateur";
const char* const kTools = "Outils";
const char* const kLedSelect = "LED-Wiz /Mode Selection Jeux";
const char* const kLedSaver = "LED-Wiz /Mode Screen Saver";
const char* const kLedGame = "LED-Wiz /Mode Jeu";
const char* const kLedEvent = "LED-Wiz /Mode Evenement";
const char* const kGpWiz = "GP49-Wiz";
const char* const kMultiEmu = "Game List Multi-emu";

const char* const kSeqFilter = "Seq files(*.seq)|*.seq";

// The front end's default of a key as a line of a file writes it, when reading that line back gives
// the default again (a folder whose default is "" cannot be written: "X=" reads back as "\").
void TakeFrontEndDefault(SettingInfo& info) {
    const ConfigKeyInfo* key = FindConfigKey(info.upperKey);
    if (!key || !key->hasDefault)
        return;
    std::optional<std::string> value = GetConfigFileValue(ConfigDefaults(), info.upperKey);
    if (!value)
        return;
    FrontEndConfig check = ConfigDefaults();
    SetConfigValue(check, info.upperKey, *value);
    if (GetConfigValue(check, info.upperKey) != GetConfigValue(ConfigDefaults(), info.upperKey))
        return;
    info.defaultValue = *value;
    info.hasDefault = true;
}

// Builder of one entry.
struct S {
    SettingInfo info;
    S(const char* key, const char* page, const char* caption, SettingControl control) {
        info.key = key;
        info.upperKey = UpperCase1252(key);
        info.page = page;
        info.caption = caption;
        info.control = control;
    }
    S& Lang(const char* name) {
        info.languageName = name;
        return *this;
    }
    S& Bounds(int minimum, int maximum, int step = 1) {
        info.minimum = minimum;
        info.maximum = maximum;
        info.step = step;
        return *this;
    }
    S& Choices(std::vector<SettingChoice> choices) {
        info.choices = std::move(choices);
        return *this;
    }
    S& WhenOn(const char* key) {
        info.rule = WriteRule::WhenOn;
        info.condition = key;
        return *this;
    }
    S& WhenEquals(const char* key, const char* value) {
        info.rule = WriteRule::WhenEquals;
        info.condition = key;
        info.conditionValue = value;
        return *this;
    }
    S& Typed(Typing typing) {
        info.typing = typing;
        return *this;
    }
    S& File(const char* filter) {
        info.fileFilter = filter;
        return *this;
    }
    S& AnythingButNo() {
        info.reading = FlagReading::AnythingButNo;
        return *this;
    }
    // A key the front end keeps only as a custom entry: the manager's own default, written only once
    // the file had the line or the user set it.
    S& ManagerDefault(const char* value) {
        info.defaultValue = value;
        return *this;
    }
    // A key this manager offers beyond the older tool's set: files written before it must save
    // unchanged, so the line is written only once the file had it or the user set it.
    S& OnlyWhenPresent() {
        onlyWhenPresent = true;
        return *this;
    }
    bool onlyWhenPresent = false;
};

S Text(const char* key, const char* page, const char* caption) {
    return S(key, page, caption, SettingControl::Text);
}
S Flag(const char* key, const char* page, const char* caption) {
    return S(key, page, caption, SettingControl::Flag);
}
S Inverse(const char* key, const char* page, const char* caption) {
    return S(key, page, caption, SettingControl::InverseFlag);
}
S Number(const char* key, const char* page, const char* caption, int minimum = 1, int maximum = 0, int step = 1) {
    S s(key, page, caption, SettingControl::Number);
    s.Bounds(minimum, maximum, step);
    return s;
}
S Custom(const char* key, const char* page, const char* caption) {
    return S(key, page, caption, SettingControl::Custom);
}

std::vector<SettingChoice> Numbered(int first, int last, const char* const* captions) {
    std::vector<SettingChoice> choices;
    static std::deque<std::string> values; // the written digits live as long as the table
    for (int n = first; n <= last; ++n) {
        values.push_back(std::to_string(n));
        choices.push_back({captions[n - first], values.back().c_str()});
    }
    return choices;
}

const char* const kLightingCaptions[] = {
    "1 - Tout allumé",        "2 - Tout éteint",           "3 - Clignotement 1",
    "4 - Clignotement 2",     "5 - Clignotement 3",        "6 - Clignotement 4",
    "7 - Eclairage du jeu",   "8 - Clignotement au hazard", "9 - Sequence :",
};

std::vector<SettingInfo> BuildTable() {
    std::vector<S> rows;
    auto add = [&](S s) { rows.push_back(std::move(s)); };
    auto commandGroup = [&](const char* n, const char* lang) {
        const std::string number(n);
        static std::deque<std::string> keys; // the built keys live as long as the table
        auto keep = [&](std::string key) -> const char* {
            keys.push_back(std::move(key));
            return keys.back().c_str();
        };
        std::string box = std::string("CheckBox") + lang;
        add(Text(keep("CUSTOM" + number + "COMMAND"), kUserAction, keep("Commande CUSTOM" + number + " :")));
        add(Flag(keep("WAITFORENDCUSTOM" + number + "COMMAND"), kUserAction,
                 "Attendre la fin de la commande pour  revenir au front end")
                .Lang(keep("CheckBoxWAIT" + std::string(lang))));
        add(Flag(keep("HIDECUSTOM" + number + "COMMAND"), kUserAction, "Le programme lancé reste invisible")
                .Lang(keep("CheckBoxHIDE" + std::string(lang))));
        add(Flag(keep("USECUSTOM" + number + "COMMAND"), kUserAction, keep("Touche CUSTOM" + number + " active."))
                .Lang(keep("CheckBoxUSE" + std::string(lang))));
    };

    add(Text("CONFIGNAME", kOptions3, "Nom de la configuration :"));
    add(Text("ROMDIR", kPrincipaux, "Repertoire ROMS  :").Lang("Label2").Typed(Typing::WhenEditable));
    add(Text("SNAPDIR", kPrincipaux, "Repertoire SNAP :").Lang("Label3").Typed(Typing::WhenEditable));
    add(Text("SNAPVIDEODIR", kPrincipaux, "Repertoire VIDEO SNAP :").Lang("Label63").Typed(Typing::WhenEditable));
    add(Text("MARQUEEDIR", kLayoutDirs, "Repertoire MARQUEE :").Lang("Label4").Typed(Typing::WhenEditable));
    add(Text("TEMPLATEDIR", kPrincipaux, "Repertoire LAYOUT :").Lang("Label5").Typed(Typing::WhenEditable));
    add(Text("METADATADIR", kTechniques, "Repertoire METADATA :").Lang("Label6").Typed(Typing::WhenEditable));
    add(Text("MAMEEXE", kPrincipaux, "Emulateur par defaut :").Lang("Label1").File("Executable|*.exe;*.bat;*.vbs;*.sh"));
    add(Text("GAMELIST", kGameListSub, "GAMELIST :").Lang("Label16").File("(*.txt)|*.txt"));
    add(Text("EXCLUDELIST", kGameListSub, "EXCLUDELIST:").Lang("Label17").File("(*.txt)|*.txt"));
    add(Text("CUSTOMDIR1", kLayoutDirs, "Repertoire CUSTOM 1 :").Lang("Label12").Typed(Typing::WhenEditable));
    add(Text("CUSTOMDIR2", kLayoutDirs, "Repertoire CUSTOM 2 :").Lang("Label13").Typed(Typing::WhenEditable));
    add(Text("CUSTOM1VIDEODIR", kLayoutDirs, "Repertoire VIDEO CUSTOM 1 :").Lang("Label91").Typed(Typing::Never));
    add(Text("CUSTOM2VIDEODIR", kLayoutDirs, "Repertoire VIDEO CUSTOM 2 :").Lang("Label92").Typed(Typing::Never));
    add(Text("ROMEXTENSION", kEmulators, "ROM Extension:").Lang("Label8"));
    add(Text("SNAPEXTENSION", kEmulators, "SNAP Extension :").Lang("Label9"));
    add(Text("USERLIST", kOptions1, "Nom de la liste :").Lang("Label36"));
    {
        S s("TRANSFILE", kEmulators, "Fichier de transformation :", SettingControl::EditableChoice);
        add(s.Lang("Label37"));
    }
    add(Text("CREDITSDIR", kExploitation, "Credits Definitions:").Lang("Label40").Typed(Typing::Never));
    add(Text("RELATIVEROMDIR", kTechniques, "Repertoire ROMS / emulateur  :").Lang("Label66").Typed(Typing::Never));
    add(Text("PICTURELISTDIR", kLayoutDirs, "Repertoire List Image :").Lang("Label93").Typed(Typing::WhenEditable));
    add(Text("PLUGINDIR", kPlugins, "Repertoire Plug'ins :").Lang("Label67").Typed(Typing::Never));
    add(Flag("USERELATIVEROMDIR", kTechniques, "Actif").Lang("CheckBoxUseRelativeROMDir"));
    add(Flag("SCREENSAVERMUSIC", kScreenSaver, "faire defiler des images pendant que les musics jouent.")
            .Lang("CheckBoxMusicSlideShow")
            .AnythingButNo());
    commandGroup("1", "CUSTOM1");
    commandGroup("2", "CUSTOM2");
    commandGroup("3", "CUSTOM3");
    add(Text("PRERUNCOMMAND", kAutomatic, "Commande avant le jeu :").Lang("Label69"));
    add(Text("POSTRUNCOMMAND", kAutomatic, "Commande au retour sur le Front End :").Lang("Label70"));
    add(Text("LOADCONFIGCOMMAND", kAutomatic, "Commande au chargement de la configuration :").Lang("Label73"));
    add(Flag("WAITFORENDPRECOMMAND", kAutomatic, "Attendre la fin de la commande pour lancer le jeu")
            .Lang("CheckBoxWAITPRECOMMAND"));
    add(Flag("WAITFORENDPOSTCOMMAND", kAutomatic, "Attendre la fin de la commande pour  revenir au front end")
            .Lang("CheckBoxWAITPOSTCOMMAND"));
    add(Flag("WAITFORENDLOADCONFIGCOMMAND", kAutomatic,
             "Attendre la fin de la commande pour  revenir au front end (chargement)")
            .Lang("CheckBoxWAITLOADCONFIGCOMMAND"));
    add(Flag("KILLPRERUNCOMMAND", kAutomatic, "Quelix tue la tache automatiquement au retour sur le front end")
            .Lang("CheckBoxKILLPRECOMMAND"));
    add(Flag("HIDEPRERUNCOMMAND", kAutomatic, "Le programme lancé reste invisible (avant le jeu)")
            .Lang("CheckBoxHIDEPRECOMMAND"));
    add(Flag("HIDEPOSTRUNCOMMAND", kAutomatic, "Le programme lancé reste invisible (retour)")
            .Lang("CheckBoxHIDEPOSTCOMMAND"));
    add(Flag("HIDELOADCONFIGCOMMAND", kAutomatic, "Le programme lancé reste invisible (chargement)")
            .Lang("CheckBoxHIDELOADCONFIGCOMMAND"));
    add(Flag("USEPRERUNCOMMAND", kAutomatic, "Activer le lancement de la commande avant le jeu")
            .Lang("CheckBoxUSEPRECOMMAND"));
    add(Flag("USEPOSTRUNCOMMAND", kAutomatic, "Activer le lancement de la commande au retour sur le Front End")
            .Lang("CheckBoxUSEPOSTCOMMAND"));
    add(Flag("USELOADCONFIGCOMMAND", kAutomatic,
             "Activer le lancement de la commande au chargement de la configuration")
            .Lang("CheckBoxUSELOADCONFIGCOMMAND"));
    add(Flag("STARTONFAVORITE", kOptions1, "Demarrer directement sur la liste de favoris").Lang("CheckBoxStartOnFav"));
    add(Flag("TURBOBROWSE", kOptions1, "Navigation accelerée dans la liste").Lang("CheckBoxTurboBrowse"));
    add(Flag("GPWIZENABLED", kGpWiz, "Activer le support du GP49-Wiz").Lang("CheckBoxGP49"));
    {
        static const char* const kModes[] = {"0",  "1",  "2",  "3",  "4",  "5",  "6",  "7",  "8",
                                             "10", "11", "12", "13", "14", "15", "16", "17", "18"};
        std::vector<SettingChoice> choices;
        for (const char* mode : kModes)
            choices.push_back({mode, mode});
        S s("GPWIZFRONTENDMODE", kGpWiz, "Mode dans le Front End :", SettingControl::Choice);
        add(s.Lang("Label78").Choices(std::move(choices)).WhenOn("GPWIZENABLED"));
        // The item's index, which the front end keeps only as a custom entry.
        add(Custom("GPWIZFRONTENDMODEIDX", kGpWiz, "").ManagerDefault("1"));
    }
    add(Flag("SHOWMOUSECURSOR", kGeneral, "Afficher le pointeur").Lang("CheckBoxShowPOINTER"));
    add(Flag("PAGEJUMPLETTER", kOptions1, "Pagedown va à la lettre suivante.").Lang("CheckBoxPageNextLetter"));
    add(Flag("ESCAPEKILLPROCESS", kOptions1,
             "Escape termine toute application lancée par Quelix. (Permet d'eviter l'usage de wrapper dans "
             "certains cas)")
            .Lang("CheckBoxEscapeTerminate"));
    {
        S s("MOUSETYPE", kGeneral, "Controles", SettingControl::Radios);
        add(s.Lang("GroupBox7").Choices({{"Clavier / Joystick / Volant", "0"},
                                         {"Mouse / TrackBall", "2"},
                                         {"Mouse / Spinner", "1"},
                                         {"Mouse / Light Gun / Ecran Tactile", "4"}}));
    }
    {
        S s("MOUSESENSITIVITY", kGeneral, "Spinner / TrackBall / Mouse sensibilité", SettingControl::Slider);
        add(s.Lang("Label56").Bounds(1, 100));
    }
    add(Number("FONTRATIO", kLegacy, "FONT X RATIO :", 1, 100).Lang("Label30"));
    add(Number("FONTHEIGHTDIVISOR", kLegacy, "FONT Y RATIO : :", 1, 100).Lang("Label31"));
    add(Number("PAGEJUMP", kOptions1, "page down saute de :").Lang("Labelsautpage"));
    add(Flag("PASSWORDENABLED", kOptions3, "Mot de passe pour sortie du Front End ;").Lang("CheckBoxPassword"));
    add(Custom("PASSWORD", kOptions3, "Mot de passe :").WhenOn("PASSWORDENABLED"));
    add(Flag("KEEPRATIO", kOptions1,
             "Concerver les proportions des  images (Snap, Marquee, Flyers) à l'affichage")
            .Lang("CheckBoxKeepRatioSnap"));
    add(Flag("PASSONLYROMNAME", kEmulators, "Ne pas passer le chemin de la Rom").Lang("CheckBoxRomOnly"));
    add(Flag("MIRRORSCREEN", kOptions2, "Horizontal Mirror").Lang("CheckBox3"));
    add(Flag("MUSICENABLED", kOptions1, "Activer la musique de fond des layouts si presente.")
            .Lang("CheckBoxLayoutMusic"));
    // The kind of configuration: four flags behind one group of radios; only "YES" chooses a kind.
    add(Custom("IsSelectionScreen", kGeneral, "").WhenOn("ISSELECTIONSCREEN"));
    add(Custom("JukeBox", kGeneral, "").WhenOn("JUKEBOX"));
    add(Custom("Video", kGeneral, "").WhenOn("VIDEO"));
    add(Flag("AUTOROTATE", kOptions2, "Rotation automatique du front end en fonction du jeu lancé")
            .Lang("CheckBoxAutorotate")
            .WhenOn("AUTOROTATE"));
    {
        S s("AUTOROTATEORIENTATION", kOptions2, "Sens de rotation :", SettingControl::Choice);
        add(s.Choices({{"To Right / Vers la droite", "2"}, {"To Left   / Vers la gauche", "3"}})
                .WhenOn("AUTOROTATE"));
    }
    add(Custom("NOEMULATOR", kGeneral, "").WhenOn("NOEMULATOR"));
    add(Flag("SHUTDOWN", kGeneral, "Eteindre le PC à la sortie d'QuelixFE").Lang("CheckBoxSHUTDOWN"));
    add(Flag("SOUNDENABLED", kOptions1, "Activer les bruitages").Lang("CheckBoxSOUNDENABLED"));
    add(Flag("VIDEOSOUND", kOptions1, "Activer les sons sur les snap video (si il en a)").Lang("CheckBoxVideoSound"));
    add(Flag("UseUserList", kOptions1, "Activé la gestion de la liste utilisateur.  (les Favoris...)")
            .Lang("CheckBoxUserList"));
    add(Flag("AUTOLISTNAME", kGameListSub, "Laisser Quelix Choisir les noms des lists")
            .Lang("CheckBoxAutoName")
            .ManagerDefault("NO"));
    add(Flag("SELECTCONFENABLED", kOptions1,
             "Autorisé la selection des configurations à la volée (tout les .CFG doivent entre dans le "
             "repetoire d'Quelix.exe)")
            .Lang("CheckBoxOnFlyConf"));
    add(Flag("UseTransFile", kEmulators, "Activé la transformation ROMS=>CODE (ex pour emulateur de type ZINC)")
            .Lang("CheckBoxTransRom"));
    add(Flag("SORTED", kGeneral, "Trier la liste des jeux par ordre alphab des roms.").Lang("CheckBoxSorted"));
    add(Flag("SORTED2", kGeneral, "Trier la liste des jeux par ordre alphab des noms").Lang("CheckBoxSorted2"));
    add(Custom("RESOLUTIONX", kGeneral, "Largeur :"));
    add(Custom("RESOLUTIONY", kGeneral, "Hauteur :"));
    add(Custom("AVGAIDX", kGeneral, "").ManagerDefault("-1"));
    // (the exception lines are written here)
    add(Flag("UseGameList", kGameListSub, "Utiliser une liste de jeux predefinis").Lang("CheckBoxGameList"));
    add(Flag("SCREENSAVER", kScreenSaver, "Actif ").Lang("CheckBoxScreenSaver").WhenOn("SCREENSAVER"));
    add(Number("SCREENSAVERDELAY", kScreenSaver, "Delais :", 1000, 345600000, 1000)
            .Lang("Label26")
            .WhenOn("SCREENSAVER"));
    add(Text("SCREENSAVEREXTENSION", kScreenSaver, "Images Extension :").Lang("Label27").WhenOn("SCREENSAVER"));
    add(Text("SCREENSAVERDIR", kScreenSaver, "Repertoire Images :").Lang("Label28").WhenOn("SCREENSAVER").Typed(Typing::Never));
    add(Inverse("SCREENSAVERKEEPRATIO", kScreenSaver, "Etirer l'image a la taille de l'ecran")
            .Lang("CheckBoxRatio")
            .WhenOn("SCREENSAVER"));
    add(Flag("USEROMEXTENSION", kEmulators, "Passer ROM extension a l'emulateur").Lang("CheckBoxUseExtension"));
    {
        S s("COINERDELAY", kExploitation, "Sensibilité des monayeurs :", SettingControl::Slider);
        add(s.Lang("Label42").Bounds(0, 2000));
    }
    add(Flag("QuoteParams", kEmulators, "Passer les parametres entre guillemets").Lang("CheckBoxQuoteParams"));
    add(Number("REPEATKEYDELAY", kLegacy, "Delai avant repetition :", 0, 10000, 50).Lang("Label32"));
    add(Inverse("EXCLUSIFMODE", kGeneral,
                "Compatibilité Mode  (cocher cette case en cas de probleme avec DIRECT 3D ou Autre (ex:MAME32))")
            .Lang("CheckBoxExclusif")
            .AnythingButNo());
    add(Flag("FREEPLAY", kExploitation, "Mode Free Play").Lang("CheckBoxFreePlay"));
    add(Flag("WINDOWMODE", kGeneral, "Lancer Quelix en mode Fenetre").Lang("CheckBoxWindowMode"));
    add(Flag("CREDITS", kExploitation, "Afficher les compteurs de credit sur le FrontEnd").Lang("CheckBoxDisplayCredits"));
    add(Custom("CREDITSFONT", kExploitation, "Police :").WhenOn("CREDITS"));
    add(Custom("CREDITSTEXTCOLOR", kExploitation, "").WhenOn("CREDITS"));
    add(Flag("START2CREDITS", kExploitation, "Le bouton Player 2 START débite 2 credits")
            .Lang("CheckBoxSTART2CREDITS")
            .ManagerDefault("NO"));
    add(Inverse("MAMEALLOWSCONFIG", kExploitation, "Interdire l'acces au menu de configuration dans l'emulateur")
            .Lang("CheckBoxMAMEALLOWSCONFIG"));
    add(Inverse("MAMEALLOWSEXIT", kExploitation,
                "Interdire la sortie Manuel d'un jeu. (L'Emulateur reviendra automatiquement au Front End au "
                "bout d'un temps defini)")
            .Lang("CheckBoxMAMEALLOWSEXIT"));
    add(Flag("COCKTAIL", kOptions2, "Activer le mode Cocktail.").Lang("CheckBoxCocktail"));
    add(Flag("ENABLEMISSINGMARQUEETEXT", kOptions4, "Afficher le nom du jeu sur les frontons manquants")
            .Lang("CheckBoxMarqueeText"));
    add(Custom("MISSINGMARQUEEFONT", kOptions4, "Police :").WhenOn("ENABLEMISSINGMARQUEETEXT"));
    add(Custom("MISSINGMARQUEETEXTCOLOR", kOptions4, "").WhenOn("ENABLEMISSINGMARQUEETEXT"));
    add(Custom("LOADINGSCREEN", kOptions2, "Ecran de chargement personnalisé :"));
    add(Flag("HIDEEMULATORRUN", kOptions2, "Masquer le chargement de l'emulateur").Lang("CheckBoxHideEmulator"));
    add(Number("LOADINGSCREENMAXDELAY", kOptions2, "Temps d'affichage maximum avant retour au Frontend :", 1000,
               9999999, 1000)
            .Lang("Label47")
            .ManagerDefault("40000"));
    // A radio of the saver's mode group, built by the window with its two folder radios.
    add(Custom("AUTORUN", kScreenSaver, "Lancement d'un jeu (ou music si Jukebox) au hazard").Lang("RadioButtonRadomGame"));
    add(Number("GAMEDEMODELAY", kScreenSaver, "Temps d'activité du jeu :", 1000, 345600000, 1000)
            .Lang("Label46")
            .WhenOn("AUTORUN"));
    add(Number("CREDITCOINCOUNTER1", kExploitation, "Nombre de credits par piece dans le monayeur 1:", 0, 100)
            .Lang("Labelcredit1"));
    add(Number("CREDITCOINCOUNTER2", kExploitation, "Nombre de credits par piece dans le monayeur 2:", 0, 100)
            .Lang("Label43"));
    add(Number("INACTIVITYTIME", kExploitation, "Delai d'inactivité avant la sortie automatique d'un jeu :", 0,
               180000, 1000)
            .Lang("Label39")
            .ManagerDefault("60000"));
    {
        S s("LAYOUTORIENTATION", kGeneral, "Orientation du l'ecran :", SettingControl::Choice);
        add(s.Lang("Label14").Choices({{"Horizontal", "1"}, {"Vertical -->", "2"}, {"Vertical <--", "3"}}));
    }
    add(Custom("MULTIEXTENSION", kEmulators, ""));
    {
        S s("TEXTALIGN", kLegacy, "Text List Alignment :", SettingControl::Choice);
        add(s.Lang("Label33").Choices({{"LEFT", "LEFT"}, {"CENTER", "CENTER"}, {"RIGHT", "RIGHT"}}));
    }
    add(Flag("RUNGAMEATSTART", kOptions3, "Lancer un jeu au demarrage d'Quelix").Lang("CheckBoxRUNGAMEATSTART"));
    add(Flag("JOYANALOGMODE", kOptions1, "Joystick geré en mode Analogique (si votre Joystick le permet)")
            .Lang("checkJoyanalog"));
    {
        S s("RANDOMSTART", kOptions3, "", SettingControl::FlagRadios);
        add(s.Choices({{"Au Hazard", "YES"}, {"Specifique", "NO"}}).AnythingButNo());
    }
    add(Text("STARTGAME", kOptions3, "Jeu :").Lang("Label60"));
    add(Number("MARQUEELISTSPACE", kLegacy, "Marquee Space :", 0, 999).Lang("Label34"));
    add(Text("LEDWIZDIR", kLedSelect, "Repertoire LED-Wiz  :").Lang("Label68").Typed(Typing::Never));
    {
        S s("LEDWIZMODESELECT", kLedSelect, "Mode Selection Jeux", SettingControl::Radios);
        add(s.Choices(Numbered(1, 7, kLightingCaptions)));
    }
    {
        S s("LEDWIZMODESCREENSAVER", kLedSaver, "Mode Screen Saver", SettingControl::Radios);
        add(s.Choices(Numbered(1, 9, kLightingCaptions)));
    }
    add(Text("LEDWIZMODESCREENSAVERSCRIPT", kLedSaver, "Fichier .seq :")
            .WhenEquals("LEDWIZMODESCREENSAVER", "9")
            .Typed(Typing::Never)
            .File(kSeqFilter));
    {
        S s("LEDWIZMODEJEU", kLedGame, "Mode Jeu", SettingControl::Radios);
        add(s.Choices(Numbered(1, 7, kLightingCaptions)));
    }
    {
        static const char* const kEvents[] = {"Insertion de credits (dans le jeu)", "Chargement d'un jeu",
                                              "Retour au Front End apres le jeux", "Sortie d'Quelix",
                                              "Démarrage d'Quelix"};
        static const char* const kEventKeys[] = {"LEDWIZEVENT1", "LEDWIZEVENT2", "LEDWIZEVENT3", "LEDWIZEVENT4",
                                                 "LEDWIZEVENT5"};
        static const char* const kScriptKeys[] = {"LEDWIZEVENT1SCRIPT", "LEDWIZEVENT2SCRIPT", "LEDWIZEVENT3SCRIPT",
                                                  "LEDWIZEVENT4SCRIPT", "LEDWIZEVENT5SCRIPT"};
        static const char* const kBoxes[] = {"CheckBoxEvent1", "CheckBoxEvent2", "CheckBoxEvent3", "CheckBoxEvent4",
                                             "CheckBoxEvent5"};
        for (int n = 0; n < 5; ++n) {
            add(Flag(kEventKeys[n], kLedEvent, kEvents[n]).Lang(kBoxes[n]));
            add(Text(kScriptKeys[n], kLedEvent, "Fichier .seq :").WhenOn(kEventKeys[n]).Typed(Typing::Never).File(kSeqFilter));
        }
    }
    add(Flag("LEDWIZENABLED", kLedSelect, "Activer le support des LED-Wiz").Lang("CheckBoxEnableLedWiz"));
    add(Number("LEDWIZSCREENSAVERDELAYLOW", kLedSaver, "Timing Min:", 0, 100000).Lang("Label79"));
    add(Number("LEDWIZSCREENSAVERDELAYHIGH", kLedSaver, "Timing Max:", 0, 100000).Lang("Label80"));
    add(Flag("USESMARTTEXT", kOptions4, "Affichages des nom des jeux \"intelligents\"").Lang("CheckBoxUseSmartText"));
    add(Custom("SMARTTEXTFONTSIZE", kOptions4, ""));
    add(Custom("SMARTTEXTFONTCOLOR", kOptions4, ""));
    add(Custom("SMARTTEXTFONTNAME", kOptions4, "Police :"));
    add(Flag("USESMARTTEXTFONTNAME", kOptions4, "Ne pas utiliser les polices de caractères par default")
            .Lang("CheckBoxUseSmartTextFont"));
    add(Custom("USESMARTTEXTCOLOR", kOptions4, ""));
    add(Number("SMARTTEXTFONTOFFSETX", kOptions4, "X:").Lang("Label94").ManagerDefault("0"));
    add(Number("SMARTTEXTFONTOFFSET", kOptions4, "Y:").Lang("Label95"));
    add(Flag("USEINTROAVI", kOptions3, "Lancer une video au demarrage d'Quelix ").Lang("CheckBoxUseIntroVideo"));
    add(Text("INTROAVIFILE", kOptions3, "Video :").Lang("Label96").File("Video File|*.avi"));
    add(Flag("INTROAVISOUND", kOptions3, "Son Activé").Lang("CheckBoxUseIntroSound").AnythingButNo());
    add(Custom("SCREENSAVERUSEVIDEO", kScreenSaver, "Faire defiler des videos").Lang("RadioButtonVideoScreenSaver"));
    add(Text("SCREENSAVERVIDEODIR", kScreenSaver, "Repertoire Video :").Lang("Label88"));
    add(Flag("SCREENSAVERUSEVIDEOSOUND", kScreenSaver, "Son des videos actif").Lang("CheckBoxUseScreenSaverVideoSound"));
    {
        S s("SCREENSAVERVIDEOMODE", kScreenSaver, "Type :", SettingControl::Choice);
        add(s.Lang("Label85").Choices({{"Simple Slide Show", "0"}, {"Move EveryWhere", "1"}, {"Video Wall", "2"}}));
    }
    add(Number("SCREENSAVERVIDEOMAX", kScreenSaver, "Max Video :", 1, 15).Lang("Label84"));
    add(Flag("SCREENSAVERVIDEOBORDER", kScreenSaver, "Cadre blanc autour des videos").Lang("CheckBoxVideoShowBorder"));
    add(Flag("USEENHANCELIST", kGameListSub, "La liste contient des jeux provonant de multiple emulateurs")
            .Lang("CheckBoxUseAdvancedList"));
    // Keys the front end reads that the older tool left to the exception list.
    add(Number("GPWIZTIMEOUT", kGpWiz, "Delai maximum de reponse d'un GP49-Wiz (ms) :", 0, 600000, 100)
            .OnlyWhenPresent());
    add(Text("MAINTENANCEPROGRAM", kExploitation, "Programme de maintenance (touche F11) :").OnlyWhenPresent());

    std::vector<SettingInfo> table;
    table.reserve(rows.size());
    for (S& row : rows) {
        SettingInfo info = std::move(row.info);
        if (!info.defaultValue.empty() && !FindConfigKey(info.upperKey))
            info.hasDefault = false; // the manager's own default: shown, never invented in a file
        else
            TakeFrontEndDefault(info);
        if ((!info.hasDefault || row.onlyWhenPresent) && info.rule == WriteRule::Always)
            info.rule = WriteRule::IfPresent;
        table.push_back(std::move(info));
    }
    return table;
}

const std::vector<SettingInfo>& Table() {
    static const std::vector<SettingInfo> table = BuildTable();
    return table;
}

} // namespace

std::span<const SettingInfo> SettingsTable() {
    return Table();
}

const SettingInfo* FindSetting(std::string_view key) {
    static const auto index = [] {
        std::unordered_map<std::string, const SettingInfo*> map;
        for (const SettingInfo& info : Table())
            map.emplace(info.upperKey, &info);
        return map;
    }();
    const auto found = index.find(UpperCase1252(key));
    return found == index.end() ? nullptr : found->second;
}

std::span<const EnableRule> EnableRules() {
    static const EnableRule rules[] = {
        {"AUTORUN", "SCREENSAVER", true, false},
        {"SAVERSNAPSHOTS", "SCREENSAVER", true, false},
        {"SAVERFOLDER", "SCREENSAVER", true, false},
        {"SCREENSAVERDELAY", "SCREENSAVER", true, false},
        {"SCREENSAVERKEEPRATIO", "SCREENSAVER", true, false},
        // The picture folder and extension: the folder mode's, and the jukebox's slide show's.
        {"SCREENSAVERDIR", "SAVERFOLDER", true, true, "SCREENSAVERMUSIC"},
        {"SCREENSAVEREXTENSION", "SAVERFOLDER", true, true, "SCREENSAVERMUSIC"},
        {"SCREENSAVERMUSIC", "JUKEBOX", true, true},
        {"SCREENSAVERMUSIC", "AUTORUN", true, false},
        {"GAMEDEMODELAY", "AUTORUN", true, false},
        {"WINDOWMODE", "EXCLUSIFMODE", false, false},
        {"LOADINGSCREEN", "HIDEEMULATORRUN", true, false},
        {"MISSINGMARQUEEFONT", "ENABLEMISSINGMARQUEETEXT", true, false},
        {"RANDOMSTART", "RUNGAMEATSTART", true, false},
        {"USESMARTTEXTFONTNAME", "USESMARTTEXT", true, false},
        {"SMARTTEXTFONTOFFSETX", "USESMARTTEXT", true, false},
        {"SMARTTEXTFONTOFFSET", "USESMARTTEXT", true, false},
        {"SMARTTEXTFONTNAME", "USESMARTTEXTFONTNAME", true, false},
        {"AUTOROTATEORIENTATION", "AUTOROTATE", true, false},
        {"GPWIZFRONTENDMODE", "GPWIZENABLED", true, false},
        {"PASSWORD", "PASSWORDENABLED", true, false},
        {"CREDITSFONT", "CREDITS", true, false},
    };
    return rules;
}

std::vector<std::pair<std::string, ControlState>> EvaluateEnableRules(
    const std::function<bool(std::string_view condition)>& isOn) {
    std::vector<std::pair<std::string, ControlState>> states;
    for (const EnableRule& rule : EnableRules()) {
        bool holds = isOn(rule.condition) == rule.whenOn;
        if (rule.whenOn && rule.orCondition && isOn(rule.orCondition))
            holds = true;
        auto state = std::find_if(states.begin(), states.end(), [&](const auto& s) { return s.first == rule.target; });
        if (state == states.end())
            state = states.insert(states.end(), {rule.target, ControlState{}});
        // Several rules on one control: each must hold.
        (rule.visibility ? state->second.visible : state->second.enabled) &= holds;
        (rule.visibility ? state->second.decidesVisible : state->second.decidesEnabled) = true;
    }
    return states;
}

std::span<const std::string> SettingPages() {
    static const std::vector<std::string> pages = {
        kGeneral,   kPrincipaux, kLayoutDirs,  kTechniques, kEmulators, kGameListSub, kPlugins,
        kException, kLegacy,     kMetaData,    kGameList,   kScreenSaver, kOptions1,  kOptions2,
        kOptions3,  kOptions4,   kExploitation, kAutomatic, kUserAction, kTools,     kLedSelect,
        kLedSaver,  kLedGame,    kLedEvent,    kGpWiz,      kMultiEmu};
    return pages;
}

} // namespace quelix
