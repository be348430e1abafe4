#pragma once

#include <QPointer>
#include <QWidget>

class HelpController;
class QComboBox;
class QFrame;
class QIcon;
class QListWidget;
class QTextBrowser;
class QToolButton;
class QUrl;

// The help viewer: a window of its own that stays on top of the others and
// shows the page named by TGlobals::HelpPagePath. It is made by the
// HelpController on a help request when none is open and destroyed when
// closed; on closing it keeps its geometry in TGlobals for the next one.
//
// The page fills the window. A small toolbar (back, forward, home, search)
// floats at its top right, and the search button shows a panel with the topic
// index, which the user can drag to any place on the page.
class TMDIChild9 : public QWidget
{
    Q_OBJECT

public:
    // `mainWindow` (may be null) owns the viewer, so the viewer goes when the
    // program's main window goes.
    TMDIChild9(HelpController* controller, QWidget* mainWindow);
    ~TMDIChild9() override;

    // Loads HelpPagePath when the viewer does not show it already: what the
    // viewer does whenever it becomes the active window.
    void showRequestedPage();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormShow();
    void fitSearchPanel();
    void FormActivate();
    void FormResize();
    void FormClose();
    void NewPage();

    void WebBrowser1SourceChanged(const QUrl& url);
    void WebBrowser1DragDrop(const QPoint& point);
    void BackBtnClick();
    void ForwardBtnClick();
    void HomeBtnClick();
    void SearchBtnClick();
    void SearchComboChange(const QString& text);
    void TopicListDblClick();
    void SearchPanelMouseDown();
    void SearchPanelMouseMove(const QPoint& globalPos);
    void SearchPanelMouseUp(const QPoint& globalPos);

    QToolButton* makeButton(const char* name, const QString& hint, const QIcon& icon);
    void setButtonPicture(QToolButton* button, const QString& bmpFile);
    void colorLists();
    bool isOnPage(const QPoint& windowPoint) const;

    QPointer<HelpController> controller_; // goes first when the main window goes
    QTextBrowser* WebBrowser1;
    QFrame* ToolBar1;
    QToolButton* BackBtn;
    QToolButton* ForwardBtn;
    QToolButton* HomeBtn;
    QToolButton* SearchBtn;
    QFrame* SearchPanel;
    QComboBox* SearchCombo;
    QListWidget* TopicList;
    bool shownOnce_ = false;
    bool draggingPanel_ = false;
};
