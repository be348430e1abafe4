#pragma once

class QWidget;

// Makes `window` at least as large as `content` asks for (after bold type
// or a larger scale grew it), but never larger than the screen's free area:
// beyond that the window's scroll area takes over.
void growToFitContent(QWidget* window, QWidget* content);
