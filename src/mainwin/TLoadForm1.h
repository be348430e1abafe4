#pragma once

#include <QWidget>

// The splash window: shown first at start-up, destroyed when the main window
// has finished its first showing.
class TLoadForm1 : public QWidget
{
    Q_OBJECT

public:
    explicit TLoadForm1(QWidget* parent = nullptr);
};
