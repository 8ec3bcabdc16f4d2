#pragma once
// The configuration manager's fixed texts (French, as the program has always shown them; a language
// file replaces those that have a name). UTF-8 here; files are written in Windows-1252.
namespace quelix::manager_texts {

inline constexpr const char* kWindowCaption = "Quelix FE / Gestionnaire de configuration";
inline constexpr const char* kActiveFileLabel = "Fichier de configuration actif : ";
inline constexpr const char* kLoadButton = "Charger une config ";
inline constexpr const char* kSaveButton = "Sauver";
inline constexpr const char* kQuitButton = "Quitter ";
inline constexpr const char* kStartupButton = "Definir comme Configuration de Demarrage";
inline constexpr const char* kPurgeButton = "Effacer les game list auto-generées";
inline constexpr const char* kRelativeButton =
    "Rendre les chemins relatif à Quelix.exe quand c'est possible. (Novice a evité!)";
inline constexpr const char* kEditableFolders = "Champs editables";
inline constexpr const char* kCreditsManagerButton = "Credits Manager";
inline constexpr const char* kDefinePasswordButton = "Definir";
inline constexpr const char* kOk = "Ok!";
inline constexpr const char* kConfigFilter = "(*.cfg)|*.cfg";
// The "Game List" page with no matching file in the rom folder.
inline constexpr const char* kNoRomsFound = "Pas de roms trouvé dans le repetoire ROMS!";

// The six messages a language file may replace (name: default text).
inline constexpr const char* kSaveMessage =
    "Si les fichiers de configuration existent  ils vont etre ecrasé. Confirmez vous la sauvegarde?";
inline constexpr const char* kQuitMessage = "Confirmez vous la fermeture de l'application?";
inline constexpr const char* kSaveDone = "Sauvegarde Effectuée dans :";
inline constexpr const char* kDoneMessage = "Fait. Quelix regenera les listes au prochain lancement.";
inline constexpr const char* kCreditDirError = "Le repertoire CREDITS specifié est invalide";
inline constexpr const char* kGameListHidden =
    "Repertoire ROM modifié, la GameList est desactivée, pour en re-creer une coché \"Use game list\" sur "
    "onglet \"Avancé\"";

// Kinds of configuration (radio captions, rom folder labels, extension labels).
inline constexpr const char* kKindEmulator = "Cette Config lance des jeux via un emulateur";
inline constexpr const char* kKindMenu = "Cette Config est un selecteur de Conf.";
inline constexpr const char* kKindJukebox = "Cette Config est un JukeBox";
inline constexpr const char* kKindVideo = "Cette Config est un Video JukeBox";
inline constexpr const char* kKindNoEmulator = "Cette Config lance des jeux sans emulateur";
inline constexpr const char* kKindGroup = "Autres :";

// Access to the advanced pages.
inline constexpr const char* kAccessGroup = "Acces au configuration Avancé";
inline constexpr const char* kAccessAdvanced = "Options Avancé";
inline constexpr const char* kAccessNames = "Modification des noms des jeux";
inline constexpr const char* kAccessExploitation = "Options pour Exploitation";
inline constexpr const char* kAccessLighting = "GP49 / LED-Wiz";

// Resolution.
inline constexpr const char* kArcadeVga = "ArcadeVGA ";
inline constexpr const char* kOwnResolution = "Resolution :";

// Tool buttons: caption, window looked for, program.
inline constexpr const char* kKeysToolButton = "Lancer le programme de configutation des touches (QuelixKeys.exe)";
inline constexpr const char* kWizardToolButton =
    "Lancer le programme de construction des menus (QuelixMenuWizard.exe)";
inline constexpr const char* kModuleToolButton = "Lancer le gestionnaire de module Plug'n Play";
inline constexpr const char* kHardwareToolButton = "Lancer le Hardware Manager (pour LED-WIZ, GP49Wiz...)";

// Language dialog.
inline constexpr const char* kLanguageCaption = "Select Language";
inline constexpr const char* kLanguagePrompt = "Select your Language :";
inline constexpr const char* kLanguageSave = "Save / Sauvegarde";

// Exception page and extension list.
inline constexpr const char* kAddButton = "Add";
inline constexpr const char* kDelButton = "Del";
inline constexpr const char* kExtensionAdd = ">>";
inline constexpr const char* kExtensionDel = "del";

// Screen saver's mode radios (the other two are settings).
inline constexpr const char* kSaverSnapshots = "Afficher les SnapShots";
inline constexpr const char* kSaverFolder = "Specifier un repertoire specifique pour les images a faire defiler";

// "Options 2": the owner's list of vertical games, opened in a text editor.
inline constexpr const char* kVerticalListButton = "Vertical Game List";
inline constexpr const char* kVerticalListFile = "metadata\\vertical_list.txt";
inline constexpr const char* kCannotOpenFile = "Le fichier ne peut pas être ouvert : ";

// Loading screen.
inline constexpr const char* kLoadingScreenBox = "Ecran de chargement personnalisé :";
inline constexpr const char* kNone = "NONE";

// This program's own notes on a file it loaded (not from the original texts).
inline constexpr const char* kKeptValueNote = " : valeur gardée telle quelle tant qu'elle n'est pas modifiée";
inline constexpr const char* kNoSettingNote =
    "Ce fichier ne contient aucun réglage de configuration; ses lignes sont gardées telles quelles.";
inline constexpr const char* kUnreadableFile = "Le fichier ne peut pas être lu : ";
inline constexpr const char* kLineBreaksStripped =
    "Des retours à la ligne dans un champ ont été retirés (ils auraient coupé la ligne).";
inline constexpr const char* kPasswordHashFailed = "Le mot de passe n'a pas pu être chiffré; il est inchangé.";

} // namespace quelix::manager_texts
