#pragma once
// The names of the app events that the running game and its menus raise for
// the game controller: one constant each, shared by sender and receiver.
namespace appevt {
inline constexpr const char* ShopTouch = "ShopTouch";
inline constexpr const char* ShowPauseMenu = "ShowPauseMenu";
inline constexpr const char* CountdownEnd = "CountdownEnd";
inline constexpr const char* PauseQuitGame = "PauseQuitGame";
inline constexpr const char* LvlComplete = "LvlComplete";
inline constexpr const char* GameOver = "GameOver";
}  // namespace appevt
