/*
 * Gives the colours as compile-time QRgb constants, fully opaque because qRgb sets alpha to 255.
 * As inline constants they can be included by many sources and need no set-up at run time.
 */
#pragma once
// The named colours the window designs use, system colours at their standard
// (Windows default scheme) values.

#include <QColor>

using TColor = QRgb;

inline constexpr TColor clBlack = qRgb(0, 0, 0);
inline constexpr TColor clWhite = qRgb(255, 255, 255);
inline constexpr TColor clRed = qRgb(255, 0, 0);
// Half-strength green; full green is clLime.
inline constexpr TColor clGreen = qRgb(0, 128, 0);
inline constexpr TColor clLime = qRgb(0, 255, 0);
inline constexpr TColor clYellow = qRgb(255, 255, 0);
inline constexpr TColor clOlive = qRgb(128, 128, 0);
inline constexpr TColor clNavy = qRgb(0, 0, 128);
inline constexpr TColor clBlue = qRgb(0, 0, 255);
inline constexpr TColor clMaroon = qRgb(128, 0, 0);
inline constexpr TColor clSilver = qRgb(192, 192, 192);
inline constexpr TColor clGray = qRgb(128, 128, 128);
inline constexpr TColor clSkyBlue = qRgb(166, 202, 240);
inline constexpr TColor clMoneyGreen = qRgb(192, 220, 192);
// System colours.
inline constexpr TColor clWindowText = qRgb(0, 0, 0);
inline constexpr TColor clBtnText = qRgb(0, 0, 0);
// Has the same value as clMenuBar, so the two cannot be told apart once stored.
inline constexpr TColor clBtnFace = qRgb(240, 240, 240);
inline constexpr TColor clBtnHighlight = qRgb(255, 255, 255);
inline constexpr TColor clHighlight = qRgb(0, 120, 215);
inline constexpr TColor clInactiveCaption = qRgb(191, 205, 219);
inline constexpr TColor cl3DDkShadow = qRgb(105, 105, 105);
inline constexpr TColor clMenuBar = qRgb(240, 240, 240);
inline constexpr TColor clGradientActiveCaption = qRgb(185, 209, 234);
