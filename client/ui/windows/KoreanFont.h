#pragma once

class QApplication;
class QFont;

// The font the windows show Korean text in: NanumGothic (fonts-nanum) when installed, else the
// desktop's font with the Nanum family as fallback. Call once at start, before windows are made.
QFont KoreanFont();
void ApplyKoreanFont(QApplication& app);
