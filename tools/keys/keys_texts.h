#pragma once
// The keys manager's own texts. Those whose words are fixed come first; the last group is this
// program's own (notes on a file it cannot fully use).
#include <array>

namespace quelix::keys_texts {

// The keys manager spells the file this way; names on disk are matched without regard to case.
inline constexpr const char* kKeysFile = "QuelixFe.key";

inline constexpr const char* kWindowCaption = "Quelix Keys Manager";
inline constexpr const char* kVersionLabel = "Quelix Keys v0.19";
inline constexpr const char* kFrenchBox = "Francais";
inline constexpr const char* kCommandColumn = "Commmand";
inline constexpr const char* kKeyCodeColumn = "Key Code";
inline constexpr const char* kCaptureCaption = "Quelix Keys";
inline constexpr const char* kSavedMessage = "Ok";

// A caption that "Francais" switches. Before the first click some captions read otherwise (initial).
struct Caption {
    const char* english;
    const char* french;
    const char* initial;
};
inline constexpr Caption kSaveButton{"Save and Exit", "Sauvegarder et Quitter", "Save and Exit"};
inline constexpr Caption kQuitButton{"Quit without saving", "Quitter sans sauvegarder", "Quit without Saving"};
inline constexpr Caption kCapturePrompt{"Press the key you want affect to this function ",
                                        "Presser la touche que vous voulez affecter à la fonction",
                                        "Press the key you want affect to this function "};
inline constexpr Caption kFirstPage{"New Method", "Nouvelle Méthode", "New method"};
inline constexpr Caption kSecondPage{"Old Method", "Ancienne Méthode", "Old method"};
inline constexpr Caption kInstruction{"Double-Click on a row to affect a new key",
                                      "Double-Cliquer sur la ligne pour affecter une nouvelle touche",
                                      "Double-Click on a row to affect a new key"};
// Followed, for each other line with the same code, by LF, CR and that line's name.
inline constexpr Caption kDuplicateWarning{"WARNING:Key already affected to at least one function :",
                                           "ATTENTION:Touche deja affectée a au moins une fonction :",
                                           "WARNING:Key already affected to at least one function :"};
inline constexpr const char* kDuplicateSeparator = "\n\r";

// The wizard's page.
inline constexpr const char* kWizardPrompt = "Push Key for  / Appuyer sur la touche pour :";
inline constexpr const char* kWizardStartLabel = "Presser Start / Press Start";
inline constexpr const char* kWizardGroup = "Fonction / Function";
inline constexpr const char* kWizardEnglishStart = "Function";
inline constexpr const char* kWizardFrenchStart = "Fonction";
inline constexpr const char* kWizardCompleted = "Completed!";
inline constexpr const char* kStartButton = "Start";
inline constexpr const char* kStartHint = "Demarrer";
inline constexpr const char* kWizardSaveButton = "Save and quit";
inline constexpr const char* kWizardSaveHint = "Sauvegarder et Quitter";
inline constexpr const char* kWizardQuitButton = "Quit without saving";
inline constexpr const char* kWizardQuitHint = "Quitter sans Sauver";

// The seventeen functions in the wizard's order.
struct Function {
    const char* key;
    const char* wizardLabel;
    const char* english;
    const char* french;
    const char* wizardFrench; // the wizard's French text, where it differs from the list's
};
inline constexpr std::array<Function, 17> kFunctions{{
    {"PLAYER1_BT1", "PLAYER1 BUTTON 1", "Add Game to Favorites or Mp3 to playList", "Ajouter un jeu aux favoris",
     "Ajouter un jeu aux favoris ou un MP3 a la playList"},
    {"PLAYER1_BT2", "PLAYER1 BUTTON 2", "Remove Game from Favorites or Mp3 from playList",
     "Retirer un jeu des favoris ou un MP3 de la playList", nullptr},
    {"PLAYER1_BT3", "PLAYER1 BUTTON 3", "Flip  favorites/Full list", "Basculement liste des favoris / Liste complete",
     nullptr},
    {"PLAYER2_BT1", "PLAYER2_BUTTON 1", "Display/Hide on fly config menu",
     "Afficher/Cacher le menu de changement de config a la volée", nullptr},
    {"PLAYER2_BT2", "PLAYER2_BUTTON 2", "Flip screen if Cocktail or Stop Background Musique",
     "Inverse l ecran en mode Cocktail ou Stop la musique de fond", nullptr},
    {"PLAYER2_BT3", "PLAYER2_BUTTON 3", "Display/Hide DAT Files selection menu",
     "Affiche/Cache le menu de selection des fichiers DAT", nullptr},
    {"ESCAPE", "ESCAPE", "Front End Exit", "Sortie du Front End", nullptr},
    {"UP", "UP / HAUT", "Move list selection up", "Bouger la selection vers le haut", nullptr},
    {"DOWN", "DOWN / BAS", "Move list selection down", "Bouger la selection vers le bas", nullptr},
    {"RIGHT", "RIGHT / DROITE", "Page down", "Saut de page vers le bas", nullptr},
    {"LEFT", "LEFT / GAUCHE", "Page Up", "Saut de page vers le haut", nullptr},
    {"PLAYER1_START", "PLAYER1 START", "Action  (Run game/ Select in menu/ enter in a config..)",
     "Action (Lance jeux/ Selection dans menu/ entrer dans une config..)", nullptr},
    {"PLAYER2_START", "PLAYER2 START", "Exit video / Go previous config in multi conf mode",
     "Stopper une video / Revenir sur la config precedente en mode multiconf", nullptr},
    {"FILTER_KEY", "FILTER KEY", "Open Filter (search) Dialog", "Ouvre le fenetre de recherche", nullptr},
    {"CUSTOM_KEY1", "CUSTOM KEY 1", "Run the custom command #1", "Lancer la commande utilisateur nb 1", nullptr},
    {"CUSTOM_KEY2", "CUSTOM KEY 2", "Run the custom command #2", "Lancer la commande utilisateur nb 2", nullptr},
    {"CUSTOM_KEY3", "CUSTOM KEY 3", "Run the custom command #3", "Lancer la commande utilisateur nb 3", nullptr},
}};

// This program's own texts.
// The maintenance key the front end also reads.
inline constexpr Caption kF11Description{"Maintenance: starts the file manager and the registry editor",
                                         "Maintenance : lance l'explorateur et l'editeur de registre", nullptr};
// Shown, and kept under the list, when the file exists but cannot be read: saving would replace it.
inline constexpr const char* kSavingDisabled = "Saving is disabled so that the file is not replaced: ";
// Notes on lines of a loaded file, each followed by the line's number and text.
inline constexpr const char* kNotesIntro = "Some lines of the keys file are not used as they look:";
inline constexpr const char* kNoteKept = "kept as written, not a key line";
inline constexpr const char* kNoteNotANumber = "the code is no number; the front end reads 0";
inline constexpr const char* kNoteOutOfRange = "the code is not 0 to 255; no key sends it";
inline constexpr const char* kNoteRepeated = "given again; the front end uses the last one";

} // namespace quelix::keys_texts
