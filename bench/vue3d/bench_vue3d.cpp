// The 3-D view of the demo's surface sheet: the whole chain from new sensor
// values to a drawn frame (sheet processing, solve, colours, one frame), the
// frame alone at the view's size, and the first build.  Run under Wine, where
// Mesa's software renderer draws.
#include <windows.h>

#include <GL/gl.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "bench/commun/chrono.h"
#include "core/boite_message.h"
#include "core/globals.h"
#include "core/procedures.h"
#include "fem/calcul3d.h"
#include "sheets/cycle_feuilles.h"
#include "sheets/fichier_feuille.h"
#include "sheets/traitement_point.h"
#include "sheets/vue_3d.h"
#include "sheets/vue_3d_construction.h"
#include "tests/support/capteurs_installation.h"
#include "tests/support/classes_essai.h"

namespace {

double Ms(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// Prints the wall and CPU milliseconds per operation of a timed run.
void Affiche_Duree(const char* nom, const banc::Duree& d, int decimales) {
    banc::Affiche(nom, d.Mur_ms_par_operation(), d.Cpu_ms_par_operation(), decimales, "ms");
}

}  // namespace

int main() {
    Flux_Trace_Calcul3D = nullptr;
    // Message boxes are printed and answered IDOK, so none waits for an operator.
    Installe_Hook_Boite_Message([](const BoiteMessageVue& b) {
        std::printf("box: %s\n", b.texte.c_str());
        return IDOK;
    });
    CapteursInstallation capteurs;
    std::ifstream in(std::string(TV_SOURCE_DIR) + "/resources/demo/surface/surface_dalle.fe",
                     std::ios::binary);
    std::ostringstream texte;
    texte << in.rdbuf();
    // A missing demo installation, an empty sheet text or a sheet table that cannot be allocated
    // ends with status 1.
    if (!capteurs.ok || texte.str().empty() || !Alloue_Table_Feuilles()) {
        std::printf("bench_vue3d: demo installation or sheet not found\n");
        return 1;
    }
    SheetRecord& f = *Table_Feuilles[0];
    // The sheet is read from its text as at start-up; a sheet not accepted ends with status 1.
    const LectureFeuille r =
        Lit_Fichier_Feuille(f, Lecteur_Texte_Feuille(texte.str()), VarianteLecture::Demarrage,
                            capteurs, "surface_dalle.fe");
    if (!r.acceptee) return 1;
    f.active = 1;
    Cree_Objets_Points(f, 0, capteurs);
    SheetRecord* table[NB_FEUILLES] = {&f};
    double moyennes[NB_FEUILLES] = {};
    // One processing cycle runs before the view exists, so the first build has results to draw.
    Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, {});

    hInstAppli = GetModuleHandleA(nullptr);
    GetTempPathA(sizeof Repertoire_Application, Repertoire_Application);
    Enregistre_Classes({{"OPENGLWndClass", OPENGLWndProc}, {"FeuilleBench3D", DefWindowProcA}});
    HWND feuille = CreateWindowExA(0, "FeuilleBench3D", "Feuille", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                                   0, 0, 850, 750, nullptr, nullptr, hInstAppli, nullptr);

    banc::Chrono chrono;
    // Each build step is followed by glFinish, so queued drawing counts in its time; the clock
    // restarts between the first build and the view creation.
    if (!Prepare_3D(feuille, 0)) return 1;
    glFinish();
    const double construction = chrono.Mur_s() * 1e3, construction_cpu = chrono.Cpu_s() * 1e3;
    chrono.Repart();
    if (!Cree_Vue_3D(feuille)) return 1;
    glFinish();
    const double creation_vue = chrono.Mur_s() * 1e3, creation_vue_cpu = chrono.Cpu_s() * 1e3;
    // The facet display key is sent to the OpenGL window before the timed runs.
    SendMessageA(hWndOPENGL, WM_KEYDOWN, GL_AFFICHAGE_FACETTE, 0);

    // The chain: new levels on the demo's levelling sensors, the sheet
    // processing with the solve, new colours and one frame.
    const int niveaux[] = {1, 2, 3, 7, 8};
    // Slowest single pass of the chain, in wall milliseconds.
    double pire = 0;
    int resolues = 0;
    const banc::Duree chaine = banc::Repete(50, 1.0, [&](long i) {
        const auto d = std::chrono::steady_clock::now();
        for (int s : niveaux) {
            // Sensors beyond network 1's count are skipped; each level is 10 + 3 sin(0.05 i + s),
            // so it stays between 7 and 13.
            if (s <= capteurs.Nb_Capteurs(1)) {
                capteurs.inst.reseaux[1].capteurs[s].valeur[1] =
                    10.0 + 3.0 * std::sin(0.05 * static_cast<double>(i) + s);
            }
        }
        const BilanCycle bilan =
            Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, Alimentation_3D_Partagee());
        // Counts the cycles whose report says the surface was solved.
        resolues += bilan.surface_resolue ? 1 : 0;
        Rafraichit_Vue_3D(bilan);
        glFinish();
        // Measured after glFinish, so the worst time includes the drawing.
        pire = std::fmax(pire, Ms(std::chrono::steady_clock::now() - d));
    });

    // The processing and solve alone, without refreshing or drawing.
    const banc::Duree traitement = banc::Repete(50, 0.5, [&](long) {
        Traite_Cycle_Feuilles(table, 1, 0, moyennes, capteurs, Alimentation_3D_Partagee());
    });

    // One frame of the unchanged scene at the view's size.
    const banc::Duree image = banc::Repete(50, 1.0, [&](long) {
        Affiche_Scene();
        glFinish();
    });

    RECT c;
    GetClientRect(hWndOPENGL, &c);
    // Client size of the OpenGL window, the size the frames were drawn at.
    std::printf("view_size: %ldx%ld px\n", c.right, c.bottom);
    std::printf("facets: %d count\n", Nb_Facettes_3D);
    banc::Affiche("first_build_with_view", construction, construction_cpu, 2, "ms");
    banc::Affiche("view_creation", creation_vue, creation_vue_cpu, 2, "ms");
    std::printf("chain_cycles: %ld count\n", chaine.n);
    std::printf("solved_cycles: %d count\n", resolues);
    Affiche_Duree("chain_values_to_frame", chaine, 2);
    std::printf("chain_values_to_frame_worst: %.2f ms\n", pire);
    Affiche_Duree("sheet_processing_with_solve", traitement, 3);
    Affiche_Duree("frame", image, 2);
    DestroyWindow(feuille);
    return 0;
}
