// Crash safety of the journal across real processes. The test program runs itself as the writer
// (JournalCrashChild.Writer, active only with the variables below set), which stops dead with
// SIGKILL at its n-th write step; the parent then replays what is on the disk.
#include "Velmoras/core/stores/Journal.h"
#include "tests/core/stores/JournalTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <map>
#include <numeric>
#include <set>
#include <string>
#include <unistd.h>

using namespace velmoras;
using namespace velmoras::test;
using namespace Qt::StringLiterals;

namespace {

// The parent sets these for the child it starts. An empty path is the sign of an ordinary test
// run, in which the writer test skips itself.
constexpr char pathVariable[] = "VELMORAS_JOURNAL_WRITER_PATH";
constexpr char killVariable[] = "VELMORAS_JOURNAL_WRITER_KILL_AT";
constexpr char modeVariable[] = "VELMORAS_JOURNAL_WRITER_MODE";
constexpr char nameVariable[] = "VELMORAS_JOURNAL_WRITER_NAME";

// --- the writer's script and what the journal must show after each of its steps -----------------

struct ScriptOp {
    enum Kind { append, update, complete, remove, compact } kind;
    // Turned into a journal id by journalId; compact concerns no single entry and leaves it at 0.
    int entry = 0;
    QString phase;
    // For an update, an empty object means that the stored payload stays as it is, both in the
    // model and in the journal.
    QJsonObject payload;
};

const std::vector<ScriptOp>& script() {
    // The order matters: an update, complete or remove must name an entry that is still there.
    // Compaction comes after entry 2 is completed and drops just that one, and three more
    // operations then run on the compacted file. The full script leaves entry 3 in phase halfway
    // with its bytes payload, followed by entry 4.
    static const std::vector<ScriptOp> ops{
        {ScriptOp::append, 1, u"planned"_s, {{u"from"_s, u"/home/u/Downloads/a.pdf"_s}, {u"to"_s, u"/home/u/Documents"_s}}},
        {ScriptOp::append, 2, u"planned"_s, {{u"from"_s, u"/home/u/Downloads/b.png"_s}}},
        {ScriptOp::update, 1, u"moved"_s, {{u"from"_s, u"/home/u/Downloads/a.pdf"_s}, {u"done"_s, true}}},
        {ScriptOp::complete, 2, {}, {}},
        {ScriptOp::append, 3, u"planned"_s, {{u"bytes"_s, 123456789.0}}},
        {ScriptOp::compact, 0, {}, {}},
        {ScriptOp::append, 4, u"planned"_s, {{u"list"_s, QJsonArray{1, 2, 3}}}},
        {ScriptOp::remove, 1, {}, {}},
        {ScriptOp::update, 3, u"halfway"_s, {}},
    };
    return ops;
}

// Repeats in memory what the journal should do on disk, as the yardstick for the replay. For
// append and compact the search result is not used; the other kinds rely on the script naming an
// entry that exists. Entries keep the order of their appends, because the comparison is by
// position.
void applyToModel(std::vector<JournalEntry>& model, const ScriptOp& op) {
    const auto found = std::find_if(model.begin(), model.end(), [&](const JournalEntry& e) { return e.id == journalId(op.entry); });
    switch (op.kind) {
    case ScriptOp::append:
        model.push_back(journalEntry(op.entry, u"smartsort.move"_s, op.phase, op.payload));
        break;
    case ScriptOp::update:
        found->phase = op.phase;
        if (!op.payload.isEmpty()) found->payload = op.payload;
        break;
    case ScriptOp::complete:
        found->completed = true;
        break;
    case ScriptOp::remove:
        model.erase(found);
        break;
    case ScriptOp::compact:
        // Completed entries stay in the model, marked as such, until a compaction takes them out.
        std::erase_if(model, [](const JournalEntry& e) { return e.completed; });
        break;
    }
}

// Steps beyond the end of the script are ignored, so the parent may ask for one more than was
// acknowledged even when all nine were.
std::vector<JournalEntry> modelAfter(std::size_t steps) {
    std::vector<JournalEntry> model;
    for (std::size_t i = 0; i < steps && i < script().size(); ++i) applyToModel(model, script()[i]);
    return model;
}

bool run(Journal& journal, const ScriptOp& op) {
    switch (op.kind) {
    case ScriptOp::append:
        return journal.append(journalEntry(op.entry, u"smartsort.move"_s, op.phase, op.payload)).ok();
    case ScriptOp::update:
        // The two forms differ in effect: without a payload argument the journal keeps the old
        // payload, which is what the model does for an empty one.
        return (op.payload.isEmpty() ? journal.update(journalId(op.entry), op.phase)
                                     : journal.update(journalId(op.entry), op.phase, op.payload))
            .ok();
    case ScriptOp::complete:
        return journal.complete(journalId(op.entry)).ok();
    case ScriptOp::remove:
        return journal.remove(journalId(op.entry)).ok();
    case ScriptOp::compact:
        return journal.compact().ok();
    }
    return false;
}

// --- the writer process ---------------------------------------------------------------------------

// Straight to the pipe, unbuffered, so that nothing said before a SIGKILL is lost.
void say(const QByteArray& line) {
    // The leading newline cuts the message off from any unfinished line GoogleTest has written to
    // the same output, so the parent finds the keyword at the start of a line.
    const QByteArray out = '\n' + line + '\n';
    qsizetype done = 0;
    while (done < out.size()) {
        // A pipe may take just part of the data, so the loop goes on from where the last write
        // ended. On an error the rest is given up.
        const ssize_t n = ::write(STDOUT_FILENO, out.constData() + done, static_cast<size_t>(out.size() - done));
        if (n <= 0) return;
        done += n;
    }
}

// Appends and updates entries of its own while another writer does the same on the same file.
void runConcurrentWriter(Journal& journal, const QString& name, int count) {
    for (int i = 0; i < count; ++i) {
        JournalEntry e;
        e.kind = name;
        e.phase = u"planned"_s;
        e.payload = {{u"n"_s, i}};
        // The entry is sent without an id; the result carries the one to use for the update.
        const JournalResult r = journal.append(e);
        ASSERT_TRUE(r.ok()) << r.error->toStdString();
        ASSERT_TRUE(journal.update(r.id, u"done"_s).ok());
        // With 30 entries this compacts after the 10th, 20th and 30th. No entry is ever completed,
        // so nothing may vanish; the aim is to replace the file while the other writer is using
        // it.
        if (i % 10 == 9) {
            ASSERT_TRUE(journal.compact().ok());
        }
    }
}

// --- the parent's side ------------------------------------------------------------------------------

struct WriterRun {
    bool killed = false;
    bool done = false;
    int exitCode = -1;
    // Counts the script operations whose call returned and was reported. The model is built from
    // this number.
    std::size_t acknowledged = 0;
    // Stays -1 when the writer never announced its own kill, which tells a planned death from any
    // other.
    int killedAtStep = -1;  // a JournalWriteStep value
    QString output;
};

// Returns at once without waiting, so two writers can run side by side. The caller must pass the
// process to finish, which deletes it. A killAt of 0 means the writer is never killed, because its
// count starts at 1.
QProcess* startWriter(const QString& path, const QString& mode, int killAt, const QString& name = {}) {
    auto* p = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(pathVariable), path);
    env.insert(QString::fromLatin1(modeVariable), mode);
    env.insert(QString::fromLatin1(killVariable), QString::number(killAt));
    env.insert(QString::fromLatin1(nameVariable), name);
    p->setProcessEnvironment(env);
    p->setProgram(QCoreApplication::applicationFilePath());
    // Limits the child to the writer test; without the filter it would run the whole suite,
    // including the tests that start children.
    p->setArguments({u"--gtest_filter=JournalCrashChild.Writer"_s});
    p->start();
    return p;
}

// Waits without a time limit, then reads the outcome from the lines the writer printed and deletes
// the process.
WriterRun finish(QProcess* p) {
    WriterRun run;
    p->waitForFinished(-1);
    run.output = QString::fromUtf8(p->readAllStandardOutput());
    // Qt reports death by a signal as a crash. The exit code has no meaning in that case.
    run.killed = p->exitStatus() == QProcess::CrashExit;
    run.exitCode = p->exitCode();
    for (const QString& raw : run.output.split(u'\n')) {
        const QString line = raw.trimmed();
        if (line.startsWith(u"ACK "_s)) ++run.acknowledged;
        if (line.startsWith(u"KILL "_s)) run.killedAtStep = line.mid(5).toInt();
        if (line == u"DONE"_s) run.done = true;
        // A killed writer leaves its temporary home behind: tidy it here.
        if (line.startsWith(u"HOME /tmp/velmoras-test-home-"_s) && !line.contains(u".."_s))
            QDir(line.mid(5)).removeRecursively();
    }
    delete p;
    return run;
}

}  // namespace

TEST(JournalCrashChild, Writer) {
    const QString path = qEnvironmentVariable(pathVariable);
    if (path.isEmpty()) GTEST_SKIP() << "runs only as the writer process of JournalCrashTest";
    say("HOME " + qgetenv("HOME"));
    const int killAt = qEnvironmentVariableIntValue(killVariable);
    Journal journal(path);
    int steps = 0;
    // Set before the replay, so any write step taken there is counted too. The step is announced
    // before the signal, since SIGKILL can't be caught and nothing after it runs, neither
    // destructors nor flushes.
    journal.setWriteStepHook([&](JournalWriteStep s) {
        if (++steps != killAt) return;
        say("KILL " + QByteArray::number(int(s)));
        ::raise(SIGKILL);
    });
    journal.replay();
    if (qEnvironmentVariable(modeVariable) == u"concurrent"_s) {
        runConcurrentWriter(journal, qEnvironmentVariable(nameVariable), 30);
    } else {
        for (std::size_t i = 0; i < script().size(); ++i) {
            ASSERT_TRUE(run(journal, script()[i])) << "step " << i;
            // Sent after the call has returned. A kill between the journal's last step and this
            // line leaves a finished operation unacknowledged, which is why the parent also
            // accepts one operation more.
            say("ACK " + QByteArray::number(qsizetype(i)));
        }
    }
    // A failed ASSERT inside runConcurrentWriter leaves just that function, so the failure has to
    // be asked for here before success is reported.
    if (!testing::Test::HasFailure()) say("DONE");
}

// The writer dies at its first write step, then its second, and so on until it gets through the
// whole script. Every time, the journal must hold exactly the operations whose call returned, plus
// possibly the one under way, whole: never part of it, never damage, and it must take the next write.
TEST(JournalCrashTest, KilledAtEveryWriteStepKeepsWhatWasAcknowledged) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    std::set<int> stepsHit;
    bool finished = false;
    // The limit of 500 only stops a writer that never finishes; normally the loop ends at the
    // first killAt beyond the writer's last step.
    for (int killAt = 1; killAt <= 500 && !finished; ++killAt) {
        SCOPED_TRACE("killed at write step " + std::to_string(killAt));
        // Each run gets a fresh path in a folder that doesn't exist yet, so no earlier run's
        // journal can affect it.
        const QString path = dir.filePath(u"run-%1/moves.journal"_s.arg(killAt));
        const WriterRun writer = finish(startWriter(path, u"script"_s, killAt));
        if (writer.done) {
            finished = true;
            EXPECT_EQ(writer.exitCode, 0) << writer.output.toStdString();
            EXPECT_EQ(writer.acknowledged, script().size());
        } else {
            // A writer that failed an assertion exits normally and without DONE. It must not be
            // taken for a killed one.
            ASSERT_TRUE(writer.killed) << writer.output.toStdString();
            ASSERT_GE(writer.killedAtStep, 0) << writer.output.toStdString();
            stepsHit.insert(writer.killedAtStep);
        }

        Journal journal(path);
        const JournalReplay report = journal.replay();
        // Before the first acknowledgement the journal file may not exist yet, so there the status
        // is not fixed.
        if (writer.acknowledged > 0) {
            EXPECT_EQ(report.status, StoreLoadStatus::loaded);
        }
        EXPECT_NE(report.status, StoreLoadStatus::keptAside);
        EXPECT_TRUE(report.corrupt.empty());
        // Replay must also clear away the half-made file of a compaction that was cut short.
        EXPECT_FALSE(QFileInfo::exists(path + u".compacting"_s));
        const std::vector<JournalEntry> seen = withoutTimes(journal.entries());
        // With four acknowledged, before holds entry 1 as moved and entry 2 as completed, and
        // after also holds entry 3. Comparing whole lists rules out a half-applied operation.
        // Times are stripped because the model has none.
        const std::vector<JournalEntry> before = modelAfter(writer.acknowledged);
        const std::vector<JournalEntry> after = modelAfter(writer.acknowledged + 1);
        EXPECT_TRUE(seen == before || seen == after)
            << testing::PrintToString(seen) << "\nexpected\n" << testing::PrintToString(before) << "\nor\n"
            << testing::PrintToString(after);

        // Shows that the journal still takes writes after the crash. A second Journal object then
        // reads the file afresh, so the check rests on what is on disk, not on the first object's
        // memory.
        JournalEntry extra = journalEntry(99, u"check"_s, u"after the crash"_s, {{u"run"_s, killAt}});
        ASSERT_TRUE(journal.append(extra).ok());
        Journal again(path);
        const JournalReplay second = again.replay();
        EXPECT_TRUE(second.corrupt.empty());
        EXPECT_EQ(second.tornTailBytes, 0);
        // Built from what the first replay showed, not from the model, because either of the two
        // states was acceptable.
        std::vector<JournalEntry> expected = seen;
        expected.push_back(extra);
        EXPECT_EQ(withoutTimes(again.entries()), expected);
    }
    EXPECT_TRUE(finished) << "the writer never got through its script";
    // Every kind of step was a place to die, compaction's rename included (a torn tail only comes
    // from a write cut short, which the byte-by-byte test covers).
    for (JournalWriteStep s : {JournalWriteStep::beforeWrite, JournalWriteStep::afterWrite, JournalWriteStep::beforeSync,
                               JournalWriteStep::afterSync, JournalWriteStep::beforeRename, JournalWriteStep::afterRename,
                               JournalWriteStep::beforeDirectorySync, JournalWriteStep::afterDirectorySync})
        EXPECT_TRUE(stepsHit.count(int(s))) << "step " << int(s);
}

TEST(JournalCrashTest, ConcurrentWritersNeverLoseOrInterleaveRecords) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(u"shared.journal"_s);
    // Both writers are started before either is waited for; otherwise they would run one after the
    // other and never share the file.
    QProcess* first = startWriter(path, u"concurrent"_s, 0, u"first"_s);
    QProcess* second = startWriter(path, u"concurrent"_s, 0, u"second"_s);
    const WriterRun a = finish(first);
    const WriterRun b = finish(second);
    ASSERT_TRUE(a.done && a.exitCode == 0) << a.output.toStdString();
    ASSERT_TRUE(b.done && b.exitCode == 0) << b.output.toStdString();

    Journal journal(path);
    const JournalReplay report = journal.replay();
    EXPECT_TRUE(report.corrupt.empty());
    EXPECT_EQ(report.tornTailBytes, 0);
    // The order between the two writers is open, but within one writer the numbers must be 0 to 29
    // in order. A lost record leaves a gap and a doubled one makes the list longer.
    std::map<QString, std::vector<int>> byWriter;
    for (const JournalEntry& e : journal.entries()) {
        // A record still in phase planned would mean that its update was lost, for instance when
        // the other writer compacted.
        EXPECT_EQ(e.phase, u"done"_s);
        byWriter[e.kind].push_back(e.payload.value(u"n"_s).toInt());
    }
    std::vector<int> all(30);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(byWriter[u"first"_s], all);
    EXPECT_EQ(byWriter[u"second"_s], all);
    // The lookups above create a missing key, so this doesn't prove that both writers are there;
    // the list comparisons do. It rules out entries of any third kind.
    EXPECT_EQ(byWriter.size(), 2u);
}
