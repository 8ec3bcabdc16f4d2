#include "frontend/settings/action.h"

namespace quelix {

std::string_view ActionName(Action action) {
    switch (action) {
    case Action::NextEntry:
        return "NextEntry";
    case Action::PreviousEntry:
        return "PreviousEntry";
    case Action::NextPage:
        return "NextPage";
    case Action::PreviousPage:
        return "PreviousPage";
    case Action::Run:
        return "Run";
    case Action::GoBack:
        return "GoBack";
    case Action::AddEntry:
        return "AddEntry";
    case Action::RemoveEntry:
        return "RemoveEntry";
    case Action::Maintenance:
        return "Maintenance";
    case Action::ConfigurationSelector:
        return "ConfigurationSelector";
    case Action::InformationSelector:
        return "InformationSelector";
    case Action::FilterDialog:
        return "FilterDialog";
    case Action::CustomCommand1:
        return "CustomCommand1";
    case Action::CustomCommand2:
        return "CustomCommand2";
    case Action::CustomCommand3:
        return "CustomCommand3";
    case Action::UserListToggle:
        return "UserListToggle";
    case Action::CocktailFlip:
        return "CocktailFlip";
    case Action::MusicToggle:
        return "MusicToggle";
    case Action::Leave:
        return "Leave";
    case Action::Coin1:
        return "Coin1";
    case Action::Coin2:
        return "Coin2";
    }
    return "?";
}

} // namespace quelix
