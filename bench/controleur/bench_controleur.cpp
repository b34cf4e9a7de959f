// One acquisition cycle on 7 racks of 9 channels feeding 9 networks of 99
// sensors (rack 7 carries one RINKA sensor per network, read through its
// calibration tables), without and with a recording.  Prints the CPU time per
// cycle and how much the process grew over the run.
#include <windows.h>
#include <psapi.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/acquisition.h"
#include "sensors/conversion.h"
#include "app/frame.h"
#include "core/globals.h"
#include "core/param.h"
#include "core/records.h"
#include "platform/instrio32.h"
#include "tests/sensors/fixture_rinka.h"

namespace {

// Channel types for channels 1 to 9 of racks 1 to 6, indexed by channel minus one; channels of
// type 1 and 30 get extra keys in Description.
const int TYPES[9] = {1, 2, 10, 13, 17, 20, 30, 50, 60};

// Builds the installation as section-and-key text for Sim_Charge_Description: the installation
// header, racks 1 to 6, rack 7, then the 9 networks of 99 sensors each.
std::string Description() {
    std::string s = "[INSTALLATION]\nVitesse=115200\nNb_Racks=7\nNb_Reseaux=9\nGraine=3\n";
    // Racks 1 to 6 are identical: each channel's type comes from TYPES, and all of them share the
    // same A, B and T coefficient lines.
    for (int r = 1; r <= 6; ++r) {
        s += "[RACK " + std::to_string(r) + "]\nNb_Voies_A=9\nNb_Voies_B=9\n";
        for (int c = 1; c <= 9; ++c) {
            const int t = TYPES[c - 1];
            s += "[VOIE " + std::to_string(r) + "." + std::to_string(c) + "]\nType=" +
                 std::to_string(t) + "\nNom=C" + std::to_string(r) + "_" + std::to_string(c) +
                 "\nDegre_A=2\nCoef_A=0.1, 2, 0.01\nDegre_B=2\nCoef_B=10, 2, 0.001\n"
                 "Degre_T=2\nCoef_T=999.9, 0.05, -0.0075\n";
            // Type 1 channels also carry the K_ keys and reference temperature, and type 30
            // channels carry the two WPS tables.
            if (t == 1) s += "K_Pente=1\nK_Hauteur=120\nK_Hauteur_0=100\nK_Dilatation=12\nTemperature_Ref=20\nCorrection_Densite=1\n";
            if (t == 30) s += "Table_WPS_A=0, 1, 0.5, 0.01, 0.02, 0.03\nTable_WPS_B=0, 0.5, 1, 0.03, 0.02, 0.01\n";
        }
    }
    // Rack 7 is written apart: channels 1 to 5 are type 70 with their own Signal_A and Signal_B
    // lines, and channels 6 to 9 are type 17.
    s += "[RACK 7]\nNb_Voies_A=9\nNb_Voies_B=9\n";
    // Signal values for channels 7.1 to 7.5, indexed by channel minus one; 7.1 and 7.2 share a
    // pair, as do 7.3 and 7.4.
    const char* volts[5][2] = {{"2.6247", "2.8200"}, {"2.6247", "2.8200"}, {"2.4111", "2.2798"},
                               {"2.4111", "2.2798"}, {"1.6786", "0"}};
    for (int c = 1; c <= 9; ++c) {
        s += "[VOIE 7." + std::to_string(c) + "]\n";
        if (c <= 5)
            s += std::string("Type=70\nSignal_A=") + volts[c - 1][0] + ", 0, 0, 0.0001\nSignal_B=" +
                 volts[c - 1][1] + ", 0, 0, 0.0001\n";
        else
            s += "Type=17\n";
    }
    for (int n = 1; n <= 9; ++n) {
        s += "[RESEAU " + std::to_string(n) + "]\nNb_Capteurs=99\n";
        for (int k = 1; k <= 99; ++k) {
            const std::string id = std::to_string(n) + "." + std::to_string(k);
            // Sensor 99 of every network reads rack 7 channel 1 with calibration prefix RK, the
            // prefix of the tables main writes; its value is the one summed at the end.
            if (k == 99) {
                s += "[CAPTEUR " + id + "]\nRack=7\nVoie=1\nPrefixe_Etalonnage=RK\n";
            } else {
                // The other 98 sensors spread over racks 1 to 6 and channels 1 to 9; for example
                // network 1 sensor 5 gives rack 1+6%6=1, channel 1+5%9=6, and network 2 sensor 5
                // gives rack 2, channel 6.
                const int r = 1 + (k + n) % 6, c = 1 + k % 9;
                s += "[CAPTEUR " + id + "]\nRack=" + std::to_string(r) + "\nVoie=" +
                     std::to_string(c) + "\nNom=S" + id + "\n";
            }
        }
    }
    return s;
}

// Kernel plus user CPU time of the calling thread in milliseconds; FILETIME counts 100 ns units,
// so the high half times 2^32 plus the low half is divided by 1e4.
double Cpu_ms() {
    FILETIME c, e, k, u;
    GetThreadTimes(GetCurrentThread(), &c, &e, &k, &u);
    auto ms = [](FILETIME f) {
        return (static_cast<double>(f.dwHighDateTime) * 4294967296.0 + f.dwLowDateTime) / 1e4;
    };
    return ms(k) + ms(u);
}

// Commit charge of the process in bytes; main subtracts the reading taken after the warm-up from
// the one taken after both timed runs.
SIZE_T Memoire() {
    PROCESS_MEMORY_COUNTERS m{};
    m.cb = sizeof m;
    GetProcessMemoryInfo(GetCurrentProcess(), &m, sizeof m);
    return m.PagefileUsage;
}

}  // namespace

int main() {
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    std::string dir = std::string(temp) + "tv_bench_controleur";
    CreateDirectoryA(dir.c_str(), nullptr);
    const std::string table = fixture_rinka::Texte(3);
    // The same calibration text, from fixture_rinka::Texte(3), goes into RK1.TXT to RK8.TXT in the
    // temp directory, opened in binary so line ends stay as written.
    for (int k = 1; k <= 8; ++k) std::ofstream(dir + "\\RK" + std::to_string(k) + ".TXT", std::ios::binary) << table;
    // The application directory now names the temp directory holding the RK tables.
    std::snprintf(Repertoire_Application, sizeof Repertoire_Application, "%s", dir.c_str());

    // A window class with the default procedure gives a window, never shown, whose handle serves
    // as the controller passed to KV_InitInstance, Charge_Capteurs_Rinka and every cycle.
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "BancControleur";
    RegisterClassA(&wc);
    HWND controleur = CreateWindowA("BancControleur", "", 0, 0, 0, 10, 10, nullptr, nullptr,
                                    wc.hInstance, nullptr);

    // Parameters start from their defaults; the acquisition period of 5 and continuous save period
    // of 60 must be set before Calcul_Plan uses them.
    pParam = Cree_ParamBlock(GetModuleHandleA(nullptr));
    Valeurs_Depart_Param(pParam);
    pParam->Periode_Acq = 5;
    pParam->Periode_Sauvegarde_Continu = 60;
    Sim_Boites_Message(0);
    hInstrio = KV_InitInstance(controleur, 0, dir.c_str(), "R&D");
    // A description that fails to load prints the simulator's last error and ends with status 1
    // before anything is allocated.
    if (Sim_Charge_Description(Description().c_str(), "banc") != 0) {
        std::printf("description: %s\n", Sim_Derniere_Erreur());
        return 1;
    }
    Sim_Regle_Horloge(1.8e9, 3);
    Installe_Calcul_WPS(Calcul_WPS);
    Installe_Ecriture_Rack(Ecriture_Rack_QOR);
    Alloue_Config_Inst();
    Lecture_Conf_Inst(hInstrio, Config_Inst);
    // The installation is read first because its rack and network counts size the tables; the
    // networks are then read into Tab_Reseaux indexed 1 to M.
    const int N = Config_Inst->Nb_Racks, M = Config_Inst->Nb_Reseaux;
    Alloue_Racks(N);
    Alloue_Reseaux(M);
    for (int n = 1; n <= M; ++n) Lecture_Reseaux(hInstrio, n, Tab_Reseaux[n]);
    // The rack period derives from the line speed and rack count, then feeds the plan together
    // with the acquisition and save periods.
    pParam->Periode_Rack = Periode_Rack_Demarrage(Config_Inst->Vitesse, N, pParam->Periode_Rack);
    pParam->Nb_Racks_Actifs = N;
    Applique_Plan(Calcul_Plan(pParam->Periode_Rack, N, pParam->Periode_Acq,
                              pParam->Periode_Sauvegarde_Continu, 600, false));
    // Marked ready only once the plan is applied, and before the RINKA sensors load their tables.
    Instrio_Pret = 1;
    Charge_Capteurs_Rinka(controleur);

    const int TICKS = 2000;
    // Fifty cycles run before the memory baseline and the first clock reading, so start-up work
    // counts in neither.
    for (int i = 0; i < 50; ++i) Cycle_Acquisition(controleur);  // warm-up
    const SIZE_T memoire_avant = Memoire();
    double t0 = Cpu_ms();
    for (int i = 0; i < TICKS; ++i) Cycle_Acquisition(controleur);
    const double sans = (Cpu_ms() - t0) / TICKS;

    // Second run with recording on and an averaging period of one tick, so each timed cycle also
    // accumulates.
    pParam->Sauvegarde_Active = 1;
    Periode_Moyennage_Ticks = 1;  // every cycle accumulates
    t0 = Cpu_ms();
    for (int i = 0; i < TICKS; ++i) Cycle_Acquisition(controleur);
    const double avec = (Cpu_ms() - t0) / TICKS;
    // Read after both runs, so the growth printed covers the recording run too.
    const SIZE_T memoire_apres = Memoire();

    double rinka = 0;
    // Mean of the first type-70 value of sensor 99 over all networks, printed as a check on the
    // RINKA path.
    for (int n = 1; n <= M; ++n) rinka += Tab_Reseaux[n]->capteur[99].valeurs_type70[0];
    std::printf("cycle_cpu: %.3f ms\n", sans);
    std::printf("cycle_enregistrement_cpu: %.3f ms\n", avec);
    // A zero time without recording prints a ratio of 0 rather than dividing by zero.
    std::printf("cycle_enregistrement_ratio: %.2f\n", sans > 0 ? avec / sans : 0.0);
    std::printf("croissance_memoire: %ld ko\n",
                static_cast<long>((static_cast<long long>(memoire_apres) - static_cast<long long>(memoire_avant)) / 1024));
    std::printf("controle_rinka_x1: %.3f mm\n", rinka / M);
    // The eight tables go first, since RemoveDirectoryA removes only an empty directory.
    for (int k = 1; k <= 8; ++k) DeleteFileA((dir + "\\RK" + std::to_string(k) + ".TXT").c_str());
    RemoveDirectoryA(dir.c_str());
    return 0;
}
