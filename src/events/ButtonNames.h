#pragma once
// The names of the buttons whose taps the screens route: one constant each,
// shared by the menu that names a button and the code that answers it, so a
// typo cannot compile. The strings are also what the driver's `click` takes.
namespace btn {
inline constexpr const char* EndAllLevels = "EndAllLevels";
inline constexpr const char* BetClose = "btnBetClose";
inline constexpr const char* Challenge = "btnChallenge";
inline constexpr const char* GemShopBack = "btnGemShopBack";
inline constexpr const char* GmOverBuyLife = "btnGmOverBuyLife";
inline constexpr const char* GmOverContinue = "btnGmOverContinue";
inline constexpr const char* HowToBack = "btnHowToBack";
inline constexpr const char* LoginClose = "btnLoginClose";
inline constexpr const char* LoginLogin = "btnLoginLogin";
inline constexpr const char* LoginLogout = "btnLoginLogout";
inline constexpr const char* LoginRegister = "btnLoginRegister";
inline constexpr const char* LvlCompNext = "btnLvlCompNext";
inline constexpr const char* LvlCompSelect = "btnLvlCompSelect";
inline constexpr const char* LvlRetry = "btnLvlRetry";
inline constexpr const char* MapClose = "btnMapClose";
inline constexpr const char* MapPopupClose = "btnMapPopupClose";
inline constexpr const char* MnLvlSelectBack = "btnMnLvlSelectBack";
inline constexpr const char* MnMenuConnect = "btnMnMenuConnect";
inline constexpr const char* MnMenuHowTo = "btnMnMenuHowTo";
inline constexpr const char* MnMenuStart = "btnMnMenuStart";
inline constexpr const char* PauseContinue = "btnPauseContinue";
inline constexpr const char* PauseQuit = "btnPauseQuit";
inline constexpr const char* PauseSureNo = "btnPauseSureNo";
inline constexpr const char* PauseSureYes = "btnPauseSureYes";
inline constexpr const char* ReferrerSkip = "btnReferrerSkip";
inline constexpr const char* ReferrerSubmit = "btnReferrerSubmit";
inline constexpr const char* RegisterSkip = "btnRegisterSkip";
inline constexpr const char* RegisterSubmit = "btnRegisterSubmit";
inline constexpr const char* ShopGameBack = "btnShopGameBack";
inline constexpr const char* UsersClose = "btnUsersClose";
inline constexpr const char* LvlSelect = "LvlSelect";
inline constexpr const char* GuiPauseClick = "GuiPauseClick";
inline constexpr const char* GuiShopClick = "GuiShopClick";
inline constexpr const char* ShopUpdate = "ShopUpdate";
}  // namespace btn
