/*
 * Builds the soak program's rig: the real window wired to the machine, a chance source that can be
 * scripted, and the player store behind its lock, plus helpers that find, click and read back what
 * the window shows. SoakChance hands out queued values before it falls back on its generator, so
 * queue() can line up the values meant as the next spin's reel stops. The constructor wires
 * window, view and machine together, and start() must then take the lock before the window starts.
 * recordOnDisk() rereads the current slot straight from the settings file, and the button, menu
 * and key helpers drive every input through QTest as real mouse and key events.
 */
#include "soak_rig.h"

#include <unistd.h>
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <array>
#include <sstream>

#include "players/player_store.h"
#include "shell/window/aux_windows.h"

namespace velmoran::soak {

namespace {

// One row per Feature, indexed by its numeric value, with one stop for each of the five reels.
constexpr std::array<std::array<int, 5>, 3> kFeatureStops{{
    {1, 7, 1, 2, 1},     // three scatters: a free-spin sequence
    {1, 1, 5, 1, 1},     // a wild on reel 2, held for the next spin
    {13, 22, 7, 14, 1},  // a plain line win
}};

// Gives the midpoint of the k-th of n equal slots of [0,1): for k=1 and n=7 that is 0.5/7, about
// 0.071, well clear of either edge of the slot.
float forInt(int k, int n) {
    return (static_cast<float>(k) - 0.5F) / static_cast<float>(n);
}

bool usable(const QWidget* w) {
    return w != nullptr && w->isVisible() && w->isEnabled();
}

}  // namespace

float SoakChance::draw() {
    // Scripted values go out first, in the order they were queued, and the generator is used only
    // once the script is empty.
    if (!script_.empty()) {
        const float r = script_.front();
        script_.pop_front();
        return r;
    }
    // As the program's own source draws: k / 2^24, exact in single precision.
    return static_cast<float>(gen_() >> 8U) * (1.0F / 16777216.0F);
}

// Reels 1 and 5 always get a value; reels 2 to 4 get one only while their hold count is zero or
// less. One last value, on the first of seven slots, follows the stops.
void SoakChance::queue(Feature f, const MachineState& s) {
    const auto& stops = kFeatureStops[static_cast<std::size_t>(f)];
    const std::array<std::int16_t, 5> held{0, s.holdreel2, s.holdreel3, s.holdreel4, 0};
    for (std::size_t reel = 0; reel < 5; ++reel)
        if (held[reel] <= 0) script_.push_back(forInt(stops[reel], 22));
    script_.push_back(forInt(1, 7));
}

Money moneyOf(const MachineState& s) {
    return {s.bank, s.amountinvested, s.wager, s.total, s.games};
}

Money moneyOf(const PlayerRecord& r) {
    return {r.bank, r.amountinvested, r.wager, r.total, r.games};
}

std::string describe(const Money& m) {
    std::ostringstream out;
    out << "bank=" << m.bank << " amountinvested=" << m.amountinvested << " wager=" << m.wager << " total=" << m.total
        << " games=" << m.games;
    return out.str();
}

// Writes straight to the descriptor, with no buffer, so a line that was said is already out if the
// process is killed just after. The loop retries partial writes and gives up silently on an error
// or a zero-length write.
void say(const std::string& text) {
    const std::string whole = text + '\n';
    std::size_t done = 0;
    while (done < whole.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, whole.data() + done, whole.size() - done);
        if (n <= 0) return;
        done += static_cast<std::size_t>(n);
    }
}

SoakRig::SoakRig(const Settings& settings)
    : art(qApp->devicePixelRatio()),
      lock(shell::StoreLock::fileFor(players::kApplication)),
      chance(settings.seed),
      window(art, silence),
      view(window.view()),
      machine(view, chance, watchedStore, display) {
    window.attach(machine);
    display.setMainWindow(&window);
    // The About window's link starts a program that does nothing, not a browser.
    display.setOpener(QStringLiteral("true"));
    machine.startupPauseMs = settings.startupMs;
    // Every message the view shows is kept, in order, for later checks.
    view.onMessage = [this](std::string_view text) {
        messages.push_back(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    };
    // A value of zero or less leaves the window's own interval; the timer is found by its object
    // name.
    if (settings.respinMs > 0) {
        if (auto* respin = window.findChild<QTimer*>(QStringLiteral("Timerrespin")))
            respin->setInterval(settings.respinMs);
    }
}

// Returns an empty string on success, and otherwise the reason, which main prints after FAIL.
QString SoakRig::start() {
    // Like the program: the lock is taken before the store is read, so two
    // runs on one folder never share it.
    if (shell::claimStore(lock, store, players::kApplication) != shell::StoreLock::Outcome::Taken)
        return QStringLiteral("the store's lock is not ours");
    if (!window.start()) return QStringLiteral("the window did not start");
    return {};
}

// At rest means that no game, gamble, bet, free-spin sequence, auxiliary window, load or shutdown
// is in progress.
bool SoakRig::atRest() const noexcept {
    const auto& st = machine.state;
    return !st.gamerunning && !st.gambleshown && !st.betrunning && st.freespinstotal == 0 &&
           st.auxwindow == AuxWindow::None && !st.loading && !st.shutdown;
}

// Parses the file itself, independently of the store. For currentslot 1 it looks for "[player1]".
// A malformed line anywhere, even outside that section, gives nullopt.
std::optional<PlayerRecord> SoakRig::recordOnDisk() {
    QFile file(store.fileName(players::kApplication));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QString wanted = QStringLiteral("[player%1]").arg(machine.state.currentslot);
    static const QRegularExpression integer(QStringLiteral("^-?[0-9]+$"));
    PlayerRecord r;
    int found = 0;
    bool inside = false;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.isEmpty()) continue;
        if (line.startsWith(u'[')) {
            if (!line.endsWith(u']')) return std::nullopt;
            inside = line == wanted;
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        // No '=' at all, or an empty key, makes the line malformed.
        if (eq <= 0) return std::nullopt;
        if (!inside) continue;
        const QString key = line.left(eq);
        const QString value = line.mid(eq + 1);
        if (key == u"currentplayer") {
            r.currentplayer = value.toStdString();
            ++found;
            continue;
        }
        // The pattern rejects anything that is not plain integer text; toInt's flag then rejects
        // values beyond int.
        if (!integer.match(value).hasMatch()) return std::nullopt;
        bool ok = false;
        const int n = value.toInt(&ok);
        if (!ok) return std::nullopt;
        if (key == u"winroll")
            r.winroll = static_cast<std::int16_t>(n);
        else if (key == u"reelspeed")
            r.reelspeed = static_cast<std::int16_t>(n);
        else if (key == u"amountinvested")
            r.amountinvested = n;
        else if (key == u"wager")
            r.wager = n;
        else if (key == u"total")
            r.total = n;
        else if (key == u"bank")
            r.bank = n;
        else if (key == u"games")
            r.games = n;
        else
            return std::nullopt;
        ++found;
    }
    // All eight keys of the section must have been read: currentplayer and the seven integers.
    if (found != 8) return std::nullopt;
    return r;
}

// Visible and enabled buttons of the main window only.
std::vector<QAbstractButton*> SoakRig::mainButtons() const {
    std::vector<QAbstractButton*> out;
    for (auto* b : window.findChildren<QAbstractButton*>())
        if (usable(b)) out.push_back(b);
    return out;
}

// Buttons of every other visible top-level window, such as the pay table, About or the options.
std::vector<QAbstractButton*> SoakRig::auxButtons() const {
    std::vector<QAbstractButton*> out;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (top == &window || !top->isVisible()) continue;
        for (auto* b : top->findChildren<QAbstractButton*>()) {
            // The reels stay at their fastest, so that a run fits many games.
            if (b->objectName().startsWith(QStringLiteral("setspeed"))) continue;
            if (usable(b)) out.push_back(b);
        }
    }
    return out;
}

std::vector<QAction*> SoakRig::menuEntries() const {
    std::vector<QAction*> out;
    // A disabled menu bar gives an empty list, which autoplay meets while another window is open.
    if (!window.menuBar()->isEnabled()) return out;
    for (QAction* a : window.menuBar()->actions())
        if (a->isVisible() && a->isEnabled()) out.push_back(a);
    return out;
}

bool SoakRig::auxOpen() const {
    const QWidgetList tops = QApplication::topLevelWidgets();
    return std::any_of(tops.cbegin(), tops.cend(),
                       [this](const QWidget* top) { return top != &window && top->isVisible(); });
}

// The button that closes whichever auxiliary window is open, or nullptr when none of them can be
// clicked.
QAbstractButton* SoakRig::closingButton() const {
    QAbstractButton* pays = window.payTable()->closeButton();
    QAbstractButton* about = window.about()->okButton();
    for (QAbstractButton* b : auxButtons())
        if (b == pays || b == about || b->objectName() == QStringLiteral("btnokplayer")) return b;
    return nullptr;
}

QAbstractButton* SoakRig::button(El e) const {
    return qobject_cast<QAbstractButton*>(window.widget(e));
}

void SoakRig::click(QWidget* w) {
    // Without a native window there is nowhere to send the event, so the click is dropped.
    if (w == nullptr || w->window()->windowHandle() == nullptr) return;
    QPoint at = w->rect().center();
    // An option button takes clicks on its circle and its caption only, and
    // the caption may be empty.
    if (qobject_cast<QRadioButton*>(w) != nullptr)
        at = QPoint(w->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, w) / 2 + 1, w->height() / 2);
    // The point is mapped into the top-level window's coordinates, and the click goes to its
    // QWindow as a mouse press and release.
    QTest::mouseClick(w->window()->windowHandle(), Qt::LeftButton, Qt::NoModifier, w->mapTo(w->window(), at));
}

void SoakRig::choose(QAction* entry) {
    QMenuBar* bar = window.menuBar();
    const QRect r = bar->actionGeometry(entry);
    // An entry that has no geometry on the bar cannot be clicked and is skipped.
    if (r.isEmpty() || window.windowHandle() == nullptr) return;
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, Qt::NoModifier, bar->mapTo(&window, r.center()));
}

void SoakRig::type(int key) {
    QWindow* target = QGuiApplication::focusWindow();
    // Keys go to the focused window, and to the main window when no visible window has focus.
    if (target == nullptr || !target->isVisible()) target = window.windowHandle();
    if (target != nullptr) QTest::keyClick(target, static_cast<Qt::Key>(key));
}

}  // namespace velmoran::soak
