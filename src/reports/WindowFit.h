#pragma once

class QWidget;

// Makes `window` at least as large as `content` asks for (after bold type
// or a larger scale grew it), but never larger than the screen's free area,
// its frame included: beyond that the window's scroll area takes over. A
// window that would reach past the screen's edges is moved inside.
void growToFitContent(QWidget* window, QWidget* content);
