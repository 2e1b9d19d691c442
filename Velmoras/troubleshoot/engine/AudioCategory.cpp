/*
 * Builds the audio category: an ordered list of questions and probes, the repairs offered for
 * them, and a map from a check key to related keys. The check keys tie the three parts together,
 * since a step reports under a key, a repair names the keys it addresses, and the fallback map
 * leads from one key to others. The flow starts by asking for the symptom, then goes from quick
 * settings such as mute and volume to the output route and finally to the audio service, repeating
 * the sound test after each group of fixes.
 */
#include "Velmoras/troubleshoot/engine/CatalogBuilding.h"
#include "Velmoras/troubleshoot/engine/DiagnosticCatalog.h"

using namespace Qt::StringLiterals;

namespace velmoras::troubleshoot {

using namespace building;

// Only assembles command strings, texts and keys. The spelling of a key matters in several places
// at once: audio.volume_nonzero, for example, occurs in a choice, a step, a repair and the
// fallback map.
DiagnosticCategory makeAudioCategory() {
    // Used by all three sound tests. PLAYED is printed only if afplay succeeds, which shows that
    // the file was played but not that anyone heard it, so each of these steps also asks the user.
    const QString soundTest = u"afplay /System/Library/Sounds/Ping.aiff 2>/dev/null && echo 'PLAYED'"_s;
    // Shared by the soft reset and the shell reset. The -k option makes launchctl stop the running
    // service before starting it again, and killall is tried only if that fails. Both repairs
    // append their check after a semicolon, which ends the || chain, so the pause and the check
    // run whichever command did the work. Text appended without that semicolon would become part
    // of the killall branch.
    const QString kickstart =
        u"sudo launchctl kickstart -k system/com.apple.audio.coreaudiod 2>/dev/null || sudo killall coreaudiod 2>/dev/null"_s;
    // The order of the steps matters. The first question sends a known symptom straight to a key,
    // while the last choice continues with the full sequence. Mute and volume are checked before
    // the second sound test so that their automatic fixes have been tried by then, and the service
    // check precedes the third test for the same reason. In yesNo the outcome for yes comes first:
    // hearing the sound resolves the case, but yes to a wired or Bluetooth headset is the problem,
    // because the sound may be going there. Questions with nothing to measure just echo a fixed
    // word.
    QList<DiagnosticStep> steps{
        question(u"Choix de votre problématique audio"_s, u"Choose your audio issue"_s, u"echo 'USER_AUDIO_ISSUE_TYPE'"_s,
                 u"audio.issue_type_user"_s,
                 choices(u"Quel souci audio rencontrez-vous ?"_s, u"Which audio issue are you experiencing?"_s,
                         {
                             choice(u"no_sound"_s, u"Je n'ai plus de son"_s, u"I have no sound"_s,
                                    Outcome::problemKey(u"audio.sound_test"_s)),
                             choice(u"low_volume"_s, u"Le son est trop faible / muet"_s, u"Sound is too low / muted"_s,
                                    Outcome::problemKey(u"audio.volume_nonzero"_s)),
                             choice(u"wrong_output"_s, u"Le son sort sur le mauvais périphérique"_s,
                                    u"Sound goes to the wrong output device"_s,
                                    Outcome::problemKey(u"audio.output_route_user_check"_s)),
                             choice(u"crackle"_s, u"Le son coupe / grésille"_s, u"Audio is cutting out / crackling"_s,
                                    Outcome::problemKey(u"audio.crackle_user"_s)),
                             choice(u"other"_s, u"Autre / je ne sais pas"_s, u"Other / not sure"_s, Outcome::continueFlow()),
                         })),
        question(u"Test sonore"_s, u"Sound test"_s, soundTest, u"audio.sound_test"_s,
                 yesNo(u"Avez-vous entendu le son ?"_s, u"Did you hear the sound?"_s, Outcome::resolved(), Outcome::problem())),
        probeWithFix(u"Vérification du mode muet"_s, u"Checking mute state"_s,
                     uR"(osascript -e 'set v to get volume settings' -e 'return "MUTED=" & (output muted of v as string)')"_s,
                     u"audio.not_muted"_s,
                     AutoFix(u"osascript -e 'set volume without output muted'"_s, false, u"Déblocage du mode muet"_s,
                             u"Unmute audio"_s)),
        probeWithFix(u"Vérification du volume"_s, u"Checking volume level"_s,
                     uR"(osascript -e 'set v to get volume settings' -e 'return "VOLUME=" & (output volume of v as string)')"_s,
                     u"audio.volume_nonzero"_s,
                     AutoFix(u"osascript -e 'set volume output volume 30'"_s, false, u"Essai d'augmentation du volume"_s,
                             u"Set volume to 30%"_s)),
        question(u"Nouveau test sonore"_s, u"Sound test again"_s, soundTest, u"audio.sound_test"_s,
                 yesNo(u"Avez-vous entendu le son après les réglages de base ?"_s,
                       u"Did you hear the sound after basic checks?"_s, Outcome::resolved(), Outcome::problem())),
        probe(u"Identification du périphérique de sortie"_s, u"Identifying output device"_s,
              u"system_profiler SPAudioDataType 2>/dev/null | grep -A1 'Default Output' | tail -1 || echo 'Unknown output'"_s,
              u"audio.output_device"_s),
        question(u"Vérification de la sortie dans Réglages Son"_s, u"Checking output route in Sound settings"_s,
                 u"echo 'USER_CHECK_OUTPUT_ROUTE'"_s, u"audio.output_route_user_check"_s,
                 yesNo(u"La sortie audio est-elle bien réglée sur les haut-parleurs du Mac ?"_s,
                       u"Is audio output set to Mac speakers?"_s, Outcome::continueFlow(), Outcome::problem())),
        question(u"Vérification casque / prise jack"_s, u"Checking headphones / jack"_s, u"echo 'USER_CHECK_HEADPHONES'"_s,
                 u"audio.jack_connected"_s,
                 yesNo(u"Un casque filaire est-il branché sur la prise jack ?"_s, u"Is a wired headset plugged into the jack?"_s,
                       Outcome::problem(), Outcome::continueFlow())),
        question(u"Vérification casque Bluetooth"_s, u"Checking Bluetooth headset state"_s, u"echo 'USER_CHECK_BT_HEADSET'"_s,
                 u"audio.bluetooth_headset_user_check"_s,
                 yesNo(u"Utilisez-vous un casque ou des écouteurs Bluetooth ?"_s,
                       u"Are you using Bluetooth headphones or earbuds?"_s, Outcome::problem(), Outcome::continueFlow())),
        probeWithFix(u"Vérification du service audio (coreaudiod)"_s, u"Checking audio service (coreaudiod)"_s,
                     u"pgrep -x coreaudiod > /dev/null && echo 'RUNNING' || echo 'NOT_RUNNING'"_s, u"audio.daemon_running"_s,
                     AutoFix(u"sudo killall coreaudiod; sleep 2; echo 'CoreAudio redémarré'"_s, true,
                             u"Relance du service audio"_s, u"Restart audio service"_s)),
        question(u"Nouveau test sonore"_s, u"Sound test again"_s, soundTest, u"audio.sound_test"_s,
                 yesNo(u"Avez-vous entendu le son après relance audio ?"_s, u"Did you hear the sound after audio restart?"_s,
                       Outcome::resolved(), Outcome::problem())),
        probe(u"Détection des périphériques audio"_s, u"Detecting audio devices"_s,
              u"system_profiler SPAudioDataType 2>/dev/null | head -n 40"_s, u"audio.devices_present"_s),
    };
    // The last argument of a repair lists the keys it addresses, and one key may have several
    // repairs: audio.crackle_user has a soft and an aggressive reset. Files under the home
    // directory are deleted in a user step, since the shell expands ~ to the home of whoever runs
    // the command, and the service restart follows in a separate admin step. The soft and
    // aggressive resets wait two seconds, look for coreaudiod again and exit with 0 or 1, so a
    // service that did not come back makes the command fail.
    QList<DiagnosticRepair> repairs{
        repair(u"Réglages audio de base"_s, u"Basic audio reset"_s,
               u"Désactive le mode muet et règle le volume à 30% pour un test rapide."_s,
               u"Disable mute and set volume to 30% for a quick sanity check."_s, ActionRisk::safe,
               {userStep(u"Unmute + set volume"_s,
                         u"osascript -e 'set volume without output muted' -e 'set volume output volume 30' && echo 'Réglages audio de base appliqués'"_s)},
               {u"audio.not_muted"_s, u"audio.volume_nonzero"_s}),
        repair(u"Soft reset du pilote audio"_s, u"Soft reset audio driver"_s,
               u"Relance CoreAudio de façon non destructive puis vérifie que le service est actif."_s,
               u"Non-destructive CoreAudio restart, then verify service is active."_s, ActionRisk::safe,
               {adminStep(u"Soft reset CoreAudio"_s,
                          kickstart +
                              u"; sleep 2; if pgrep -x coreaudiod >/dev/null; then echo 'SOFT_RESET_OK'; exit 0; else echo 'SOFT_RESET_KO'; exit 1; fi"_s)},
               {u"audio.crackle_user"_s}),
        repair(u"Reset agressif de la pile audio"_s, u"Aggressive audio stack reset"_s,
               u"Supprime les préférences audio utilisateur puis redémarre CoreAudio."_s,
               u"Delete user audio preferences and restart CoreAudio."_s, ActionRisk::aggressive,
               {userStep(u"Remove audio preferences"_s,
                         u"rm -f ~/Library/Preferences/com.apple.coreaudiod.plist ~/Library/Preferences/ByHost/com.apple.BezelServices.*.plist 2>/dev/null || true"_s),
                adminStep(u"Hard reset CoreAudio"_s,
                          u"sudo killall coreaudiod 2>/dev/null || true; sleep 2; if pgrep -x coreaudiod >/dev/null; then echo 'HARD_RESET_OK'; exit 0; else echo 'HARD_RESET_KO'; exit 1; fi"_s)},
               {u"audio.crackle_user"_s}),
        repair(u"Réinitialiser préférences audio"_s, u"Reset audio preferences"_s,
               u"Supprime les préférences audio corrompues et relance CoreAudio"_s,
               u"Delete corrupted audio preferences and restart CoreAudio"_s, ActionRisk::advanced,
               {userStep(u"Remove audio plist"_s, u"rm -f ~/Library/Preferences/com.apple.coreaudiod.plist"_s),
                adminStep(u"Restart coreaudiod"_s, u"sudo killall coreaudiod"_s)},
               {u"audio.daemon_running"_s, u"audio.devices_present"_s}),
        repair(u"Reset CoreAudio (shell)"_s, u"Reset CoreAudio (shell)"_s,
               u"Force la relance du service CoreAudio via launchctl (fallback: killall)"_s,
               u"Force restart CoreAudio service via launchctl (fallback: killall)"_s, ActionRisk::advanced,
               {adminStep(u"Kickstart CoreAudio"_s,
                          kickstart +
                              u"; sleep 1; pgrep -x coreaudiod >/dev/null && echo 'CoreAudio reset OK' || echo 'CoreAudio reset KO'"_s)},
               {u"audio.daemon_running"_s, u"audio.devices_present"_s}),
        repair(u"Ajuster la sortie audio"_s, u"Adjust audio output route"_s,
               u"Ouvre directement les réglages Son pour choisir la bonne sortie"_s,
               u"Open Sound settings to select the correct output"_s, ActionRisk::safe,
               {userStep(u"Open Sound settings"_s, u"open 'x-apple.systempreferences:com.apple.Sound-Settings.extension'"_s)},
               {u"audio.output_route_user_check"_s, u"audio.jack_connected"_s}),
        repair(u"Vérifier l'appareil Bluetooth audio"_s, u"Check Bluetooth audio device"_s,
               u"Ouvre les réglages Bluetooth pour reconnecter le casque/écouteurs"_s,
               u"Open Bluetooth settings to reconnect headset/earbuds"_s, ActionRisk::safe,
               {userStep(u"Open Bluetooth settings"_s, u"open 'x-apple.systempreferences:com.apple.BluetoothSettings'"_s)},
               {u"audio.bluetooth_headset_user_check"_s}),
    };
    // Maps a key to related keys, which matters most for audio.sound_test: no repair above names
    // that key, so only this map connects it to repairs for mute, volume, output route and
    // service. Every key on the right-hand side is named by at least one repair above, and a new
    // entry should keep to that. The lists for sound and volume begin with the mute setting and
    // leave the service until later.
    QMap<QString, QStringList> fallbacks{
        {u"audio.sound_test"_s,
         {u"audio.not_muted"_s, u"audio.volume_nonzero"_s, u"audio.output_route_user_check"_s, u"audio.daemon_running"_s,
          u"audio.devices_present"_s}},
        {u"audio.volume_nonzero"_s, {u"audio.not_muted"_s, u"audio.output_route_user_check"_s, u"audio.daemon_running"_s}},
        {u"audio.output_route_user_check"_s,
         {u"audio.jack_connected"_s, u"audio.bluetooth_headset_user_check"_s, u"audio.daemon_running"_s}},
        {u"audio.daemon_running"_s, {u"audio.devices_present"_s}},
        {u"audio.crackle_user"_s, {u"audio.daemon_running"_s, u"audio.devices_present"_s}},
    };
    // The three local containers are moved into the category and must not be read after this
    // point. The empty braces fill the parameter between the repairs and the fallbacks, so they
    // have to stay for the map to land in the right place.
    return DiagnosticCategory(u"audio"_s, u"speaker.wave.3.fill"_s, AccentColor::system(SystemColor::orange), u"Audio"_s,
                              u"Audio"_s, u"Pas de son, volume, périphériques audio"_s, u"No sound, volume, audio devices"_s,
                              std::move(steps), std::move(repairs), {}, std::move(fallbacks));
}

}  // namespace velmoras::troubleshoot
