#pragma once

#include <QAction>
#include <QActionGroup>
#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTcpSocket>
#include <QWidget>
#include <functional>

#include "app/board_picture.h"
#include "app/marker_shape.h"
#include "app/status_line.h"
#include "game/game.h"
#include "game/game_view.h"
#include "net/client_socket.h"
#include "net/server_socket.h"

class THelpViewer;

// The main window: the board picture, the result text, the network status labels, the status
// bar and the menu. It shows the game and hands the person's presses and commands to it.
class TMainForm : public QMainWindow, private menrak::GameView {
    Q_OBJECT

  public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // The client area: 563 x 432 below the menu bar, painted with the gradient. Every component
    // below sits in it at its place in client pixels.
    QWidget* Client = nullptr;

    TBoardPicture* Image2 = nullptr;
    QLabel* Label1 = nullptr;  // the result text
    TMarkerShape* Shape1 = nullptr;
    QLabel* Label2 = nullptr;  // "WinsockClient"
    QLabel* Label5 = nullptr;  // client status
    QLabel* Label3 = nullptr;  // "WinsockServer"
    QLabel* Label4 = nullptr;  // server status
    TStatusLine* StatusLine = nullptr;

    QMenuBar* MainMenu = nullptr;
    QMenu* Game1 = nullptr;
    QAction* New1 = nullptr;
    QAction* NewNetworkGame1 = nullptr;
    QAction* Demo1 = nullptr;
    QAction* TakeBack1 = nullptr;  // beyond the original menu: take back, hint, Level 4
    QAction* Hint1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Level1 = nullptr;
    QActionGroup* LevelGroup = nullptr;
    QAction* Level11 = nullptr;
    QAction* Level21 = nullptr;
    QAction* Level31 = nullptr;
    QAction* Level41 = nullptr;
    QMenu* Special1 = nullptr;
    QAction* DebugForm1 = nullptr;
    QMenu* HelpMenu = nullptr;
    QAction* HelpContentsItem = nullptr;
    QAction* HelpAboutItem = nullptr;

    // The connection's two sockets (main_form_network.cpp): inactive, port 0, at start.
    menrak::ClientSocket* ClientSocket1 = nullptr;
    menrak::ServerSocket* ServerSocket1 = nullptr;

    // The game: board, counters, level, CanPlay, and the two long tasks.
    menrak::Game& game() { return game_; }
    const menrak::BoardGrid& Board() const { return game_.Board(); }

    // Drawing on the board picture. A line never includes its end point.
    virtual void DrawStone(int x, int y, int radius, int side);
    // Puts the last-move marker on point (x, y).
    void MoveMarker(int x, int y);
    // The result text in Label1, sized to the text; a text too long for one line beside the
    // board goes on in further lines that end at the window's right edge.
    void SetResultText(const std::string& text);
    // Copies the board into the debug window's grid and has it repaint.
    void ShowBoardInDebugGrid();

    // The gradient behind the client area, drawn onto painter.
    void FormPaint(QPainter& painter);

    // How long each stone of the demo stays on show alone before the next one, in milliseconds:
    // half a second, a pace a person can follow; 0 plays the demo as fast as the search goes. The
    // next stone's search runs meanwhile, so a demo of a full board lasts about 361 pauses (three
    // minutes) unless searches take longer.
    static constexpr int kDemoStonePause = 500;
    int DemoStonePause() const { return demo_stone_pause_; }
    void SetDemoStonePause(int milliseconds) { demo_stone_pause_ = milliseconds; }

  public slots:
    void InitBoard();
    void Image2MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int X, int Y);
    void New1Click();
    void NewNetworkGame1Click();
    void Demo1Click();
    void Exit1Click();
    void Level11Click();
    void Level21Click();
    void Level31Click();
    void Level41Click();
    void TakeBack1Click();
    void Hint1Click();
    void DebugForm1Click();
    void HelpContents();
    void HelpAbout();

    // The sockets' events, shown in Label5 (client) and Label4 (server).
    void ClientSocket1Lookup(menrak::ClientSocket* Socket);
    void ClientSocket1Connecting(menrak::ClientSocket* Socket);
    void ClientSocket1Connect(menrak::ClientSocket* Socket);
    void ClientSocket1Disconnect(menrak::ClientSocket* Socket);
    void ClientSocket1Error(menrak::ClientSocket* Socket, menrak::ErrorEvent ErrorEvent,
                            int& ErrorCode);
    void ServerSocket1Listen(menrak::ServerSocket* Socket);
    void ServerSocket1ClientConnect(menrak::ServerSocket* Sender, QTcpSocket* Socket);
    void ServerSocket1ClientDisconnect(menrak::ServerSocket* Sender, QTcpSocket* Socket);
    void ServerSocket1ClientError(menrak::ServerSocket* Sender, QTcpSocket* Socket,
                                  menrak::ErrorEvent ErrorEvent, int& ErrorCode);

  signals:
    // The main window has closed: the program ends.
    void Closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void FormCreate();
    void BuildLayout();
    void BuildMenu();
    void CreateSockets();

    void DrawEmptyBoard();
    void SetStatusText(int panel, const std::string& text);

    // GameView: the game's events, drawn and shown.
    void BoardCleared() override { DrawEmptyBoard(); }
    void StonePlaced(int x, int y, int side) override;
    void MarkerMoved(int x, int y) override { MoveMarker(x, y); }
    void ResultChanged(const std::string& text) override { SetResultText(text); }
    void StatusChanged(int panel, const std::string& text) override { SetStatusText(panel, text); }
    void RepaintNow() override;
    void LetEventsIn() override;
    void HoldLastStone(const std::function<bool()>& stop_asked) override;
    void ShowBoardInDebugGrid(const menrak::BoardGrid& board) override;
    void Post(std::function<void()> task) override;
    void HintFound(int x, int y) override;

    // Says on the board, for assistive technology, what the last move pair was, the message in
    // the status bar if there is one, then whose turn it is or, once a game is over, the result
    // in words: "black 10,10, white 11,10; Your turn", "black 6,7; You won (贏)". The person's
    // own stone stays with the reply, so the reply does not take its place before a screen
    // reader has read it.
    void DescribeBoard();
    // "Your turn" or "The computer is thinking", from what the window has been shown.
    QString TurnInWords() const;

    // The status panel for messages to the person.
    static constexpr int kMessagePanel = 5;

    menrak::Game game_;
    int demo_stone_pause_ = kDemoStonePause;
    // Since the last stone was drawn.
    QElapsedTimer last_stone_;
    // The last stone, or the last two when the second answered the first; the side of the last.
    QStringList last_stones_;
    int last_side_ = 0;
    // The board was last cleared for the demo.
    bool playing_demo_ = false;
    QPointer<THelpViewer> help_viewer_;
};

// The one main window of the program, made at start-up.
extern TMainForm* MainForm;
