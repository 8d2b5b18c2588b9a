#include "app/main_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>
#include <QLayout>
#include <QPainter>
#include <QTimer>

#include "app/about_box.h"
#include "app/help_viewer.h"
#include "app/spoken_result.h"
#include "debug/debug_form.h"
#include "net/sock_form.h"
#include "ui/application.h"
#include "ui/drawing.h"
#include "ui/label_text.h"
#include "ui/on_screen.h"

TMainForm* MainForm = nullptr;

// The icons are compiled into this library; a static library needs them registered by hand.
static void RegisterResources() {
    static const bool registered = [] {
        Q_INIT_RESOURCE(menrak);
        return true;
    }();
    (void)registered;
}

namespace {

constexpr int kClientWidth = 563;
constexpr int kClientHeight = 432;
constexpr int kEmptyLabel1Width = 20;
constexpr int kLabel1Height = 77;

QFont Face(const QString& family, int pixel_size, bool bold) {
    QFont font(family);
    font.setPixelSize(pixel_size);
    font.setBold(bold);
    return font;
}

void SetTextColour(QLabel* label, const QColor& colour) {
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
}

// The icon in every size that a desktop may want; the 32 x 32 one has 16 colours.
QIcon ProgramIcon() {
    QIcon icon;
    for (int size : {32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/menrak/menrak-%1.png").arg(size), QSize(size, size));
    return icon;
}

QLabel* SystemLabel(QWidget* parent, const QColor& colour) {
    auto* label = new QLabel(parent);
    label->setFont(Face(QStringLiteral("System"), 11, true));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(label, colour);
    return label;
}

}  // namespace

TMainForm::TMainForm(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      game_(*this) {
    RegisterResources();
    setWindowTitle(QStringLiteral("Menrak(測試版)"));
    setWindowIcon(ProgramIcon());
    BuildLayout();
    BuildMenu();
    CreateSockets();
    // The window's size is the client area plus the menu bar, and it cannot be resized.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    adjustSize();
    // Centred on the screen, its title bar on it however large the scale makes the window.
    PlaceCentred(this);
    FormCreate();
    // The board takes the keys from the start.
    Image2->setFocus();
}

TMainForm::~TMainForm() {
    game_.Close();
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::BuildLayout() {
    Client = new QWidget(this);
    Client->setFixedSize(kClientWidth, kClientHeight);
    Client->installEventFilter(this);
    setCentralWidget(Client);

    Image2 = new TBoardPicture(Client);
    Image2->move(4, 6);
    Image2->setAccessibleName(QStringLiteral("Board"));
    connect(Image2, &TBoardPicture::MouseDown, this, &TMainForm::Image2MouseDown);
    connect(Image2, &TBoardPicture::PointChosen, this,
            [this](int x, int y) { game_.PressAt(x, y); });
    last_stone_.start();

    Label1 = new QLabel(Client);
    Label1->setFont(Face(QStringLiteral("新細明體"), 77, false));
    Label1->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    SetTextColour(Label1, QColor(255, 0, 0));
    Label1->setGeometry(436, 16, kEmptyLabel1Width, kLabel1Height);
    NameLabel(Label1, QStringLiteral("Result"));

    Shape1 = new TMarkerShape(Client);
    Shape1->raise();

    Label2 = SystemLabel(Client, QColor(255, 0, 0));
    Label2->setText(QStringLiteral("WinsockClient"));
    Label2->setToolTip(QStringLiteral("Connect to the server"));
    Label2->move(426, 328);
    Label2->adjustSize();

    Label5 = SystemLabel(Client, QColor(0, 255, 255));
    Label5->setGeometry(422, 344, 120, 16);
    NameLabel(Label5, QStringLiteral("Client status"));

    Label3 = SystemLabel(Client, QColor(255, 0, 0));
    Label3->setText(QStringLiteral("WinsockServer"));
    Label3->move(426, 363);
    Label3->adjustSize();

    Label4 = SystemLabel(Client, QColor(0, 255, 255));
    Label4->setGeometry(422, 382, 131, 16);
    NameLabel(Label4, QStringLiteral("Server status"));

    StatusLine = new TStatusLine(Client);
    StatusLine->setGeometry(0, 414, kClientWidth, 18);
    const char* const panel_names[TStatusLine::kPanelCount] = {
        "Status 1", "Status 2", "Status 3", "Search progress", "Search nodes", "Message"};
    for (int panel = 0; panel < TStatusLine::kPanelCount; ++panel)
        NameLabel(StatusLine->Panel(panel), QString::fromUtf8(panel_names[panel]));
}

void TMainForm::BuildMenu() {
    MainMenu = menuBar();

    Game1 = MainMenu->addMenu(QStringLiteral("&Game"));
    New1 = Game1->addAction(QStringLiteral("New &Single Game"), this, &TMainForm::New1Click);
    New1->setShortcut(QKeySequence::New);
    NewNetworkGame1 = Game1->addAction(QStringLiteral("New &Network Game"), this,
                                       &TMainForm::NewNetworkGame1Click);
    Demo1 = Game1->addAction(QStringLiteral("&Demo"), this, &TMainForm::Demo1Click);
    TakeBack1 = Game1->addAction(QStringLiteral("&Take Back"), this, &TMainForm::TakeBack1Click);
    TakeBack1->setShortcut(QKeySequence::Undo);
    Hint1 = Game1->addAction(QStringLiteral("&Hint"), this, &TMainForm::Hint1Click);
    Exit1 = Game1->addAction(QStringLiteral("&Exit"), this, &TMainForm::Exit1Click);

    Level1 = MainMenu->addMenu(QStringLiteral("&Level"));
    LevelGroup = new QActionGroup(this);
    LevelGroup->setExclusive(true);
    Level11 = Level1->addAction(QStringLiteral("Level &1"), this, &TMainForm::Level11Click);
    Level21 = Level1->addAction(QStringLiteral("Level &2"), this, &TMainForm::Level21Click);
    Level31 = Level1->addAction(QStringLiteral("Level &3"), this, &TMainForm::Level31Click);
    Level41 = Level1->addAction(QStringLiteral("Level &4"), this, &TMainForm::Level41Click);
    for (QAction* level : {Level11, Level21, Level31, Level41}) {
        level->setCheckable(true);
        LevelGroup->addAction(level);
    }
    Level11->setChecked(true);

    Special1 = MainMenu->addMenu(QStringLiteral("&Special"));
    DebugForm1 =
        Special1->addAction(QStringLiteral("&Debug Form..."), this, &TMainForm::DebugForm1Click);
    DebugForm1->setCheckable(true);
    DebugForm1->setEnabled(false);

    HelpMenu = MainMenu->addMenu(QStringLiteral("&Help"));
    HelpContentsItem =
        HelpMenu->addAction(QStringLiteral("&Contents"), this, &TMainForm::HelpContents);
    HelpAboutItem = HelpMenu->addAction(QStringLiteral("&About..."), this, &TMainForm::HelpAbout);
}

void TMainForm::FormCreate() {
    game_.Start(static_cast<std::uint32_t>(QDateTime::currentSecsSinceEpoch()));
}

// ---- drawing ----

void TMainForm::InitBoard() {
    game_.InitBoard();
}

void TMainForm::DrawEmptyBoard() {
    Image2->DrawEmptyBoard();
    last_stones_.clear();
    // The demo clears the board as it starts; a new game is cleared with no task running.
    playing_demo_ = game_.TaskRunning();
    DescribeBoard();
}

void TMainForm::DrawStone(int x, int y, int radius, int side) {
    Image2->DrawStone(x, y, radius, side);
    last_stone_.start();
    // A stone answers the one before it, of the other side, or starts a new pair.
    if (last_stones_.size() != 1 || last_side_ == side) last_stones_.clear();
    last_side_ = side;
    // Columns and rows as a person counts them, 1 to 19 from the top left.
    last_stones_ << QStringLiteral("%1 %2,%3")
                        .arg(side == menrak::BLACK ? QStringLiteral("black")
                                                   : QStringLiteral("white"))
                        .arg(x - menrak::kFirstPoint + 1)
                        .arg(y - menrak::kFirstPoint + 1);
    DescribeBoard();
}

void TMainForm::StonePlaced(int x, int y, int side) {
    constexpr int kStoneRadius = 7;
    DrawStone(x, y, kStoneRadius, side);
}

void TMainForm::MoveMarker(int x, int y) {
    // The marker's centre pixel lies on the point.
    const int half = TMarkerShape::kSize / 2 + 1;
    Shape1->move(Image2->x() + PixelOfPoint(x) - half, Image2->y() + PixelOfPoint(y) - half);
}

void TMainForm::DescribeBoard() {
    QStringList parts;
    if (!last_stones_.isEmpty()) parts << last_stones_.join(QStringLiteral(", "));
    const QString message = StatusLine->PanelText(kMessagePanel);
    if (!message.isEmpty()) parts << message;
    parts << (Label1->text().isEmpty() ? TurnInWords() : SpokenResult(Label1->text()));
    // The widget tells assistive technology of every description set, the same one too.
    const QString description = parts.join(QStringLiteral("; "));
    if (Image2->accessibleDescription() != description)
        Image2->setAccessibleDescription(description);
}

QString TMainForm::TurnInWords() const {
    // The demo is the computer's from its first stone to its last. In a game the person's stone
    // starts the computer's answer at once, and the answer hands the turn back.
    const bool computer_to_move =
        playing_demo_ || (!last_stones_.isEmpty() && last_side_ == menrak::BLACK);
    return computer_to_move ? QStringLiteral("The computer is thinking")
                            : QStringLiteral("Your turn");
}

void TMainForm::FormPaint(QPainter& painter) {
    PaintGradient(painter, Client->width(), Client->height());
}

bool TMainForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Client && event->type() == QEvent::Paint) {
        QPainter painter(Client);
        FormPaint(painter);
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---- the game's view ----

void TMainForm::SetResultText(const std::string& text) {
    // The result is told at once, in words as well as the glyph shown.
    Label1->setText(QString::fromStdString(text));
    const QString spoken = SpokenResult(Label1->text());
    if (Label1->accessibleDescription() != spoken) Label1->setAccessibleDescription(spoken);
    // The label is sized to its text, on one line where the line fits beside the board.
    Label1->setWordWrap(false);
    if (text.empty()) {
        Label1->resize(kEmptyLabel1Width, kLabel1Height);
    } else {
        Label1->adjustSize();
        // A longer text goes on below, in lines that end at the window's right edge.
        const int room = Client->width() - Label1->x();
        if (Label1->width() > room) {
            Label1->setWordWrap(true);
            Label1->resize(room, Label1->heightForWidth(room));
        }
    }
    DescribeBoard();
}

void TMainForm::SetStatusText(int panel, const std::string& text) {
    StatusLine->SetPanelText(panel, QString::fromStdString(text));
    if (panel != kMessagePanel) return;
    // A message ("Can't put chess here!") is said at once, and the board tells it too.
    if (!text.empty()) AnnounceLabelText(StatusLine->Panel(panel));
    DescribeBoard();
}

void TMainForm::RepaintNow() {
    repaint();
}

void TMainForm::LetEventsIn() {
    QCoreApplication::processEvents();
}

void TMainForm::HoldLastStone(const std::function<bool()>& stop_asked) {
    // Events are handled as they come while the stone is on show; a timer wakes the wait when
    // its time is up.
    QTimer wake;
    wake.setSingleShot(true);
    while (!stop_asked()) {
        const qint64 left = demo_stone_pause_ - last_stone_.elapsed();
        if (left <= 0) return;
        wake.start(static_cast<int>(left));
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
}

void TMainForm::Post(std::function<void()> task) {
    // Queued to this window's thread; dropped if the window is gone by then.
    QMetaObject::invokeMethod(this, std::move(task), Qt::QueuedConnection);
}

void TMainForm::ShowBoardInDebugGrid() {
    ShowBoardInDebugGrid(game_.Board());
}

void TMainForm::ShowBoardInDebugGrid(const menrak::BoardGrid& board) {
    if (DebugForm == nullptr) return;
    for (int x = menrak::kFirstPoint; x <= menrak::kLastPoint; ++x) {
        for (int y = menrak::kFirstPoint; y <= menrak::kLastPoint; ++y) {
            DebugForm->SetCellText(x - menrak::kFirstPoint, y - menrak::kFirstPoint,
                                   QString::number(board[x][y]));
        }
    }
    // A hidden window draws nothing.
    if (DebugForm->isVisible()) DebugForm->SG->viewport()->repaint();
}

// ---- commands ----

void TMainForm::Image2MouseDown(Qt::MouseButton, Qt::KeyboardModifiers, int X, int Y) {
    game_.PressAt(PointOfPixel(X), PointOfPixel(Y));
}

void TMainForm::New1Click() {
    InitBoard();
}

void TMainForm::NewNetworkGame1Click() {
    if (SockForm != nullptr) {
        SockForm->show();
        SockForm->raise();
        SockForm->activateWindow();
    }
    InitBoard();
}

void TMainForm::Demo1Click() {
    game_.Demo();
}

void TMainForm::Exit1Click() {
    close();
}

void TMainForm::Level11Click() {
    Level11->setChecked(true);
    game_.SetLevel(1);
}

void TMainForm::Level21Click() {
    Level21->setChecked(true);
    game_.SetLevel(2);
}

void TMainForm::Level31Click() {
    Level31->setChecked(true);
    game_.SetLevel(3);
}

void TMainForm::Level41Click() {
    Level41->setChecked(true);
    game_.SetLevel(4);
}

void TMainForm::TakeBack1Click() {
    game_.TakeBack();
}

void TMainForm::Hint1Click() {
    game_.Hint();
}

void TMainForm::HintFound(int x, int y) {
    Image2->ShowCursorAt(x, y);
}

void TMainForm::DebugForm1Click() {
    // Triggering the item has already inverted its check mark.
    if (DebugForm != nullptr) DebugForm->setVisible(DebugForm1->isChecked());
}

void TMainForm::HelpContents() {
    if (!help_viewer_) help_viewer_ = new THelpViewer(this);
    const auto* application = qobject_cast<TApplication*>(QCoreApplication::instance());
    help_viewer_->ShowContents(application ? application->HelpFile : QStringLiteral("Tarvo.hlp"));
}

void TMainForm::HelpAbout() {
    ShowAboutBox(this);
}

void TMainForm::closeEvent(QCloseEvent* event) {
    // A running computer move or demo stops at its next event point and places nothing more.
    game_.Close();
    if (help_viewer_) help_viewer_->close();
    event->accept();
    emit Closed();
}
