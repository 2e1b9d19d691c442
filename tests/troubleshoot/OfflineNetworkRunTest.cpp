// The network diagnosis of an offline machine on which NetworkManager does not run: the real
// Linux network catalogue run in real zsh, with stand-ins printing what nmcli prints there, what
// ip prints without (or with) a default route, and a ping and a name lookup that get no answer.
// Every repair is approved and every "another action?" answered yes; the outcome is read from the
// screen model and the screen, in the run's language and after a live switch to the other one.
#include "Velmoras/model/DefaultsKeys.h"
#include "Velmoras/platform/SettingsStore.h"
#include "Velmoras/troubleshoot/screen/DiagnosticsScreenModel.h"
#include "tests/support/QmlTestHelper.h"
#include "tests/troubleshoot/StandInRunner.h"
#include "tests/troubleshoot/TroubleshootRunFixture.h"

#include <QFile>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <utility>

using namespace Qt::StringLiterals;
using namespace velmoras;

namespace {

// nmcli with the system bus up and NetworkManager stopped, and without a system bus at all.
const QString nmcliStopped = uR"(echo "$*" >> "$HOME/nmcli.calls"; echo 'Error: NetworkManager is not running.' >&2; exit 8)"_s;
const QString nmcliWithoutBus =
    uR"(echo "$*" >> "$HOME/nmcli.calls"; echo 'Error: Could not create NMClient object: Could not connect: No such file or directory.' >&2; exit 1)"_s;
// ip on a machine without a default route: no route listed, no address.
const QString ipWithoutRoute = uR"(case "$*" in *'route show default'*) exit 0 ;; *'addr show'*) exit 0 ;; esac)"_s;
// ip on a machine whose Ethernet link has a lease and a route, with nothing answering beyond.
const QString ipWithRoute =
    uR"(case "$*" in *'route show default'*) echo 'default via 192.168.1.1 dev eth0 proto dhcp src 192.168.1.20 metric 100' ;; *'addr show'*) echo '2: eth0    inet 192.168.1.20/24 brd 192.168.1.255 scope global dynamic eth0\       valid_lft 86100sec preferred_lft 86100sec' ;; esac)"_s;
const QString pingUnanswered =
    uR"(echo 'PING 1.1.1.1 (1.1.1.1) 56(84) bytes of data.'; echo; echo '--- 1.1.1.1 ping statistics ---'; echo '2 packets transmitted, 0 received, 100% packet loss, time 1012ms'; exit 1)"_s;
const QString getentUnanswered = u"exit 2"_s;
const QString resolvectl = uR"(case "$1" in dns) echo 'Global:'; echo 'Link 2 (eth0): 192.168.1.1' ;; flush-caches) exit 0 ;; esac)"_s;
const QString gsettings = uR"(echo "$*" >> "$HOME/gsettings.calls")"_s;
const QString ss = uR"(echo 'LISTEN 0 128 127.0.0.1:631 0.0.0.0:*')"_s;

const QString notRunEN =
    u"This action could not run on this system (nothing was done, requires NetworkManager). Try another action?"_s;
const QString notRunFR =
    u"Action impossible sur ce système (rien n'a été fait, nécessite NetworkManager). Tenter une autre action ?"_s;
const QString failedEN = u"The attempted action does not seem to have worked. Try another action?"_s;
const QString failedFR = u"L'action menée n'a pas l'air d'avoir fonctionné. Tenter une autre action ?"_s;

struct OfflineCase {
    const char* name;
    QString nmcli;
    QString ip;
    QStringList offered;  // English titles, in the order offered (all approved)
    QStringList questionsEN;
    QStringList questionsFR;
    QString verdictEN;
    QString verdictFR;
    bool proxyRepairRuns;
};

const QString apologyEN =
    u"We're sorry: despite all repair attempts, the issue could not be resolved. Have the hardware checked by its maker or a repair shop, or ask your distribution's support for help. As a last resort, try reinstalling the system."_s;
const QString apologyFR =
    u"Nous sommes désolés: malgré toutes les tentatives de réparation, le problème n'a pas pu être résolu. Faites vérifier le matériel par son fabricant ou un réparateur, ou demandez de l'aide à l'assistance de votre distribution. En dernier recours, essayez de réinstaller le système."_s;

const QString noRouteVerdictEN =
    u"The problem remains: no repair could be tried on this system (requires NetworkManager). Repair(s) that could not run on this system (nothing was done): \"Re-enable network interfaces\", \"Reset network configuration\"."_s;
const QString noRouteVerdictFR =
    u"Le problème persiste: aucune réparation n'a pu être tentée sur ce système (nécessite NetworkManager). Réparation(s) qui n'ont pas pu s'exécuter sur ce système (rien n'a été fait): \"Réactiver les interfaces réseau\", \"Réinitialiser la configuration réseau\"."_s;

OfflineCase noRoute(const char* name, const QString& nmcli) {
    return {name,
            nmcli,
            ipWithoutRoute,
            {u"Re-enable network interfaces"_s, u"Reset network configuration"_s},
            {notRunEN, notRunEN},
            {notRunFR, notRunFR},
            noRouteVerdictEN,
            noRouteVerdictFR,
            false};
}

struct OfflineNetworkRunTest : testing::TestWithParam<OfflineCase>, test::TroubleshootRunFixture {
    OfflineNetworkRunTest() {
        const OfflineCase& c = GetParam();
        test::installStandIns(bin.path(), {{u"nmcli"_s, c.nmcli},
                                           {u"ip"_s, c.ip},
                                           {u"ping"_s, pingUnanswered},
                                           {u"getent"_s, getentUnanswered},
                                           {u"resolvectl"_s, resolvectl},
                                           {u"gsettings"_s, gsettings},
                                           {u"ss"_s, ss}});
        zsh->environment = test::standInEnvironment(bin.path());
        policy.setSystem(CommandPolicy::System::other);
        TroubleshootModel::Sources sources;
        sources.commandRunner = zsh;
        sources.schedule = [](std::chrono::milliseconds, std::function<void()> resume) { resume(); };
        sources.isDryRun = [] { return false; };
        sources.policy = &policy;
        sources.programExists = [this](const QString& program) {
            return QFile::exists(bin.filePath(program)) || troubleshoot::programIsInstalled(program);
        };
        model->setSources(std::move(sources));
    }
    ~OfflineNetworkRunTest() override { useLanguage(u"en"_s); }

    // The one language of the application: the model's and the settings' (read by the gate).
    void useLanguage(const QString& code) {
        language = code;
        SettingsStore::standard().setString(appLanguageDefaultsKey, code == u"fr" ? u"french"_s : u"english"_s);
    }
    SmartTroubleshootState state() const {
        return model->smartTroubleshootStates().value(u"network"_s, SmartTroubleshootState::idle());
    }
    static QString readCalls(const QString& name) {
        QFile file(QDir::home().filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Approves every repair and answers yes to every question until the run ends; `asked` sees
    // each question before its answer.
    bool runApprovingEverything(const std::function<void(const UserPrompt&)>& asked = {}) {
        model->startSmartDiagnosis(u"network"_s);
        for (int round = 0; round < 60; ++round) {
            waitUntil([&] {
                return state().is<SmartTroubleshootState::Completed>() ||
                       model->smartTroubleshootContinuations.contains(u"network"_s) ||
                       model->smartTroubleshootPromptContinuations.contains(u"network"_s);
            });
            if (state().is<SmartTroubleshootState::Completed>()) return true;
            if (model->smartTroubleshootContinuations.contains(u"network"_s)) {
                offered.append(model->smartTroubleshootPendingRepair().value(u"network"_s).titleEN);
                model->resolvePendingRepairApproval(u"network"_s, true);
            } else {
                const UserPrompt question = model->smartTroubleshootPendingPrompt().value(u"network"_s).prompt;
                questionsEN.append(question.questionEN);
                questionsFR.append(question.questionFR);
                if (asked) asked(question);
                model->answerPendingPrompt(u"network"_s, true);
            }
        }
        return false;
    }

    QTemporaryDir bin;
    std::shared_ptr<test::StandInRunner> zsh = std::make_shared<test::StandInRunner>();
    QStringList offered;
    QStringList questionsEN;
    QStringList questionsFR;
};

TEST_P(OfflineNetworkRunTest, SaysWhatReallyHappenedInBothLanguages) {
    const OfflineCase& c = GetParam();
    for (const QString& runLanguage : {u"en"_s, u"fr"_s}) {
        SCOPED_TRACE(runLanguage.toStdString());
        const bool french = runLanguage == u"fr";
        useLanguage(runLanguage);
        offered.clear();
        questionsEN.clear();
        questionsFR.clear();
        QFile::remove(QDir::home().filePath(u"nmcli.calls"_s));
        QFile::remove(QDir::home().filePath(u"gsettings.calls"_s));
        ASSERT_TRUE(runApprovingEverything()) << offered.join(u", "_s).toStdString();
        EXPECT_FALSE(state().as<SmartTroubleshootState::Completed>()->allResolved);

        // Every repair was offered and approved; NetworkManager was only asked whether it runs.
        EXPECT_EQ(offered.mid(0, c.offered.size()), c.offered);
        for (const QString& call : readCalls(u"nmcli.calls"_s).split(u'\n', Qt::SkipEmptyParts))
            EXPECT_EQ(call, u"-t -f RUNNING general"_s) << "nothing was asked of NetworkManager";
        EXPECT_EQ(readCalls(u"gsettings.calls"_s).contains(u"set org.gnome.system.proxy mode none"_s), c.proxyRepairRuns);

        // After a repair that could not run, the question says so; the "did not work" question
        // follows only a repair that ran.
        EXPECT_EQ(questionsEN, c.questionsEN);
        EXPECT_EQ(questionsFR, c.questionsFR);

        // The outcome: no restart (no reset ran), the verdict of what happened, in the window's
        // language, and after a live switch in the other one.
        DiagnosticsScreenModel screen;
        screen.setTroubleshoot(model.get());
        model->setSelectedDiagnosticCategoryId(u"network"_s);
        for (const bool shownFrench : {french, !french}) {
            SCOPED_TRACE(shownFrench ? "shown in French" : "shown in English");
            screen.setFrench(shownFrench);
            EXPECT_FALSE(screen.view().value(u"needsRestart"_s).toBool());
            EXPECT_EQ(screen.view().value(u"outcomeTitle"_s).toString(),
                      shownFrench ? u"1 problème(s) non résolu(s)"_s : u"1 unresolved issue(s)"_s);
            EXPECT_EQ(screen.view().value(u"outcomeSentence"_s).toString(), shownFrench ? c.verdictFR : c.verdictEN);
            // The technical details: our own not-checked words follow the language; the catalogue's
            // names of the repair steps stay as they are.
            QStringList snippets;
            QStringList titles;
            for (const QVariantMap& row : screen.commandRowsModel()->rows()) {
                snippets.append(row.value(u"snippet"_s).toString());
                titles.append(row.value(u"title"_s).toString());
            }
            const QString needed = shownFrench ? u"Non vérifié sur ce système (nécessite NetworkManager)"_s
                                                 : u"Not checked on this system (requires NetworkManager)"_s;
            const QString otherWords = shownFrench ? u"Not checked"_s : u"Non vérifié"_s;
            EXPECT_TRUE(snippets.contains(needed)) << snippets.join(u" | "_s).toStdString();
            EXPECT_FALSE(snippets.join(u'\n').contains(otherWords)) << snippets.join(u" | "_s).toStdString();
            EXPECT_FALSE(snippets.join(u'\n').contains(u"NOT_CHECKED"_s));
            EXPECT_TRUE(titles.contains(u"Reset network config"_s)) << titles.join(u" | "_s).toStdString();
        }
        model->setSelectedDiagnosticCategoryId(QString());
        // The log says the verdict in the run's language.
        QStringList lines;
        for (const auto& [line, error] : log) lines.append(line);
        const QString verdict = french ? c.verdictFR : c.verdictEN;
        EXPECT_TRUE(lines.join(u' ').contains(verdict.left(60))) << lines.join(u'\n').toStdString();
        log.clear();
    }
}

// The screen: the question after the first repair, which could not run, says so; the outcome
// panel offers no restart and says the verdict; each in the window's language and in the other
// one after a live switch, with a picture of each when asked for (under Xvfb).
TEST_P(OfflineNetworkRunTest, TheScreenSaysWhatHappenedWithoutOfferingARestart) {
    const OfflineCase& c = GetParam();
    useLanguage(u"en"_s);
    test::QmlTestHelper qml;
    qml.setContextObject(u"tsModel"_s, model.get());
    qml.setContextValue(u"testFrench"_s, false);
    model->setSelectedDiagnosticCategoryId(u"network"_s);
    auto tab = qml.createFromSource(QByteArrayLiteral(
        "import QtQuick\nimport Velmoras.Troubleshoot\n"
        "DiagnosticsTab { width: 1000; height: 900\n"
        "  view: QtObject { property bool french: testFrench; property var vm: QtObject { property var troubleshoot: tsModel } } }\n"));
    ASSERT_TRUE(tab);
    test::QmlTestHelper::processEvents(400);  // the category screen slides in
    std::unique_ptr<QQuickWindow> window;
    const auto inBothLanguages = [&](const QString& shot, const std::function<void(bool french)>& check) {
        for (const bool french : {false, true}) {
            SCOPED_TRACE(french ? "fr" : "en");
            qml.setContextValue(u"testFrench"_s, french);
            test::QmlTestHelper::processEvents();
            check(french);
            const QString dir = qEnvironmentVariable("VELMORAS_SHOTS_DIR");
            if (dir.isEmpty()) continue;
            if (!window) {
                window = std::make_unique<QQuickWindow>();
                window->resize(1000, 900);
                window->setColor(QColor(16, 20, 36));
                window->show();
                qobject_cast<QQuickItem*>(tab.get())->setParentItem(window->contentItem());
            }
            test::QmlTestHelper::processEvents(600);
            QDir().mkpath(dir);
            window->grabWindow().save(dir + u"/offline-network-"_s + QString::fromLatin1(c.name) + u'-' + shot +
                                      (french ? u"-fr.png"_s : u"-en.png"_s));
        }
        qml.setContextValue(u"testFrench"_s, false);
    };
    bool firstQuestion = true;
    ASSERT_TRUE(runApprovingEverything([&](const UserPrompt&) {
        if (!std::exchange(firstQuestion, false)) return;
        inBothLanguages(u"question"_s, [&](bool french) {
            EXPECT_EQ(test::textOfObject(tab.get(), u"stepTitle"_s), french ? c.questionsFR.first() : c.questionsEN.first());
            // The whole question is read, within the title's two lines.
            EXPECT_FALSE(test::findByObjectName(tab.get(), u"stepTitle"_s)->property("truncated").toBool());
            EXPECT_TRUE(test::isObjectShown(tab.get(), u"promptYes"_s));
        });
    }));
    QObject* toggle = test::findByObjectName(tab.get(), u"technicalDetailsToggle"_s);
    ASSERT_NE(toggle, nullptr);
    QMetaObject::invokeMethod(toggle, "clicked");
    inBothLanguages(u"outcome"_s, [&](bool french) {
        EXPECT_TRUE(test::isObjectShown(tab.get(), u"diagnosisOutcomePanel"_s));
        EXPECT_FALSE(test::isObjectShown(tab.get(), u"restartAdvice"_s));
        EXPECT_FALSE(test::isObjectShown(tab.get(), u"restartNowButton"_s));
        EXPECT_EQ(test::textOfObject(tab.get(), u"outcomeSentence"_s), french ? c.verdictFR : c.verdictEN);
        EXPECT_EQ(test::textOfObject(tab.get(), u"outcomeTitle"_s),
                  french ? u"1 problème(s) non résolu(s)"_s : u"1 unresolved issue(s)"_s);
    });
    qml.expectNoWarnings();
    model->setSelectedDiagnosticCategoryId(QString());
}

INSTANTIATE_TEST_SUITE_P(
    Offline, OfflineNetworkRunTest,
    testing::Values(
        noRoute("noRouteNetworkManagerStopped", nmcliStopped), noRoute("noRouteNoSystemBus", nmcliWithoutBus),
        OfflineCase{"routeButNoAnswerProxyRepairRuns",
                    nmcliStopped,
                    ipWithRoute,
                    {u"Restart active network interface"_s, u"Reset network configuration"_s,
                     u"Fix browser DNS/proxy path"_s, u"Use Cloudflare DNS (1.1.1.1)"_s, u"Reset network configuration"_s},
                    {notRunEN, notRunEN, failedEN, notRunEN},
                    {notRunFR, notRunFR, failedFR, notRunFR},
                    u"Repair(s) that could not run on this system (nothing was done): \"Restart active network interface\", \"Reset network configuration\", \"Use Cloudflare DNS (1.1.1.1)\". "_s +
                        apologyEN,
                    u"Réparation(s) qui n'ont pas pu s'exécuter sur ce système (rien n'a été fait): \"Redémarrer l'interface réseau active\", \"Réinitialiser la configuration réseau\", \"Utiliser DNS Cloudflare (1.1.1.1)\". "_s +
                        apologyFR,
                    true}),
    [](const testing::TestParamInfo<OfflineCase>& info) { return std::string(info.param.name); });

}  // namespace
