// Cost of the per-cycle sheet processing at its largest: ten active sheets of
// 39 points, each point made of three sensor terms, over the natures the
// program computes.  Runs inside every acquisition tick.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/commun/chrono.h"
#include "platform/instrio32_records.h"
#include "sheets/cycle_feuilles.h"
#include "sheets/traitement_point.h"

namespace {

// Sensor source for the sheets: network 1 only, sensors numbered 1 to n; element 0 of the vector
// is never handed out.
class Capteurs final : public AccesCapteurs {
public:
    explicit Capteurs(int n) : capteurs_(n + 1) {
        // Every record starts zeroed, so only valeur[1], set by Tick, ever changes.
        for (auto& c : capteurs_) std::memset(static_cast<void*>(&c), 0, sizeof c);
    }
    int Nb_Reseaux() const override { return 1; }
    int Nb_Capteurs(int reseau) const override {
        // Any network but 1 has no sensors, which also makes Capteur return nullptr for it.
        return reseau == 1 ? static_cast<int>(capteurs_.size()) - 1 : 0;
    }
    const SensorRecord* Capteur(int reseau, int capteur) const override {
        if (capteur < 1 || capteur > Nb_Capteurs(reseau)) return nullptr;
        return &capteurs_[capteur];
    }
    void Tick(int t) {
        // Each tick gives sensor i the value sin(0.1 t + i); sensor 3 at tick 10 gets sin(4).
        for (std::size_t i = 1; i < capteurs_.size(); ++i) capteurs_[i].valeur[1] = std::sin(0.1 * t + i);
    }

private:
    std::vector<SensorRecord> capteurs_;
};

}  // namespace

int main() {
    constexpr int NB_CAPTEURS = 99;
    Capteurs capteurs(NB_CAPTEURS);
    const int natures[NB_FEUILLES] = {1, 2, 3, 4, 5, 8, 1, 3, 4, 8};
    // The unique_ptrs own the sheets; table holds raw pointers into them for Traite_Cycle_Feuilles
    // and stays valid while feuilles lives.
    std::vector<std::unique_ptr<SheetRecord>> feuilles;
    SheetRecord* table[NB_FEUILLES] = {};
    for (int s = 0; s < NB_FEUILLES; ++s) {
        feuilles.push_back(std::make_unique<SheetRecord>());
        SheetRecord& f = *feuilles.back();
        Initialise_Feuille(f);
        f.active = 1;
        f.NB_POINTS = MAX_POINTS_FEUILLE;
        f.NATURE_TRAITEMENT = natures[s];
        f.REF_TRAITEMENT = s % 2;
        f.AXE_CALCUL = 2;
        f.POINT_REF = 5;
        f.POINT_REF_1 = 1;
        f.POINT_REF_2 = MAX_POINTS_FEUILLE;
        f.POINT_A = 1;
        f.POINT_B = 7;
        f.POINT_C = 33;
        f.NB_POINTS_MOYENNE = MAX_POINTS_FEUILLE;
        for (int p = 1; p <= MAX_POINTS_FEUILLE; ++p) {
            f.points_moyenne[p] = 1;
            f.points[p].axes[0].offset_axe = 10.0 * (p % 7);
            f.points[p].axes[1].offset_axe = 8.0 * (p / 7);
            for (int k = 1; k <= MAX_TERMES_AXE; ++k) {
                // Each term of axis 2 reads sensor 1+(3p+k)%99; point 1 term 2 gives sensor 6. The
                // fourth field is -1 for term 2 and 1 otherwise.
                f.points[p].axes[2].termes[k] = SensorTerm{1, 1, 1 + (p * 3 + k) % NB_CAPTEURS, k == 2 ? -1 : 1, "", ""};
            }
        }
        // Point objects are made only after every field is set, and are destroyed for each sheet
        // before main returns.
        Cree_Objets_Points(f, s, capteurs);
        table[s] = &f;
    }
    double moyennes[NB_FEUILLES] = {};
    double controle = 0.0;
    const banc::Duree d = banc::Repete(2000, 0.5, [&](long i) {
        const int t = static_cast<int>(i);
        capteurs.Tick(t);
        Traite_Cycle_Feuilles(table, NB_FEUILLES, 0, moyennes, capteurs, {});
        // One result is read per tick, cycling over sheets and points, and the sum goes to stderr.
        controle += table[t % NB_FEUILLES]->resultats[1 + t % MAX_POINTS_FEUILLE];
    });
    // Milliseconds per cycle times 1e3, printed as microseconds.
    banc::Affiche("cycle_10_feuilles_39_points", d.Mur_ms_par_operation() * 1e3,
                  d.Cpu_ms_par_operation() * 1e3, 1, "us");
    std::fprintf(stderr, "(control %g)\n", controle);
    for (auto& f : feuilles) Detruit_Objets_Points(*f);
    return 0;
}
