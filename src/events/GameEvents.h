#pragma once
// The names of the game events: one constant each, shared by the actors that
// raise them and the running game that routes them, so a typo cannot compile.
namespace gameevt {
inline constexpr const char* UseBonus = "UseBonus";
inline constexpr const char* GuiUpdateScore = "GuiUpdateScore";
inline constexpr const char* GuiUpdateLives = "GuiUpdateLives";
inline constexpr const char* BarrierHit = "BarrierHit";
inline constexpr const char* PlayEffect = "PlayEffect";
inline constexpr const char* CreateBonus = "CreateBonus";
inline constexpr const char* CreateExplosion = "CreateExplosion";
inline constexpr const char* CanonUpdate = "CanonUpdate";
inline constexpr const char* FireballCheck = "FireballCheck";
inline constexpr const char* Rebuild = "Rebuild";
inline constexpr const char* CreateBomb = "CreateBomb";
inline constexpr const char* CreateLaser = "CreateLaser";
inline constexpr const char* CreateFireLaser = "CreateFireLaser";
inline constexpr const char* CreateGuidedMissile = "CreateGuidedMissile";
inline constexpr const char* DisablePaddle = "DisablePaddle";
inline constexpr const char* GameOverContinue = "GameOverContinue";
}  // namespace gameevt
