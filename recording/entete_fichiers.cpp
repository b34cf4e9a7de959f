#include "recording/entete_fichiers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

std::string Texte_Periode_Entete(double x) {
    char texte[64];
    // One decimal, rounded: 9.74 gives "9.7" and 9.75 gives "9.8" or "9.7" depending on its binary
    // value.
    std::snprintf(texte, sizeof texte, "%0.1f", x);
    return texte;
}

std::vector<LigneCellules> Debut_Entete(const DebutEntete& d) {
    std::vector<LigneCellules> lignes(4);
    LigneCellules& l1 = lignes[0];
    l1.push_back(Cellule(d.titre_acquisition));
    l1.push_back(Cellule(Texte_Periode_Entete(d.Periode_Acq) + " s"));
    l1.push_back(Cellule(d.Type_Heure != 0 ? "H  GMT" : "H  LOCAL"));
    l1.push_back("\n");

    LigneCellules& l2 = lignes[1];
    l2.push_back(Cellule(d.titre_sauvegarde));
    l2.push_back(Texte_Periode_Entete(d.Periode_Sauvegarde_Continu) + " s");
    l2.push_back("\n");

    lignes[2] = {"\t", "\t", "\t"};
    lignes[3] = {Cellule(d.numero), Cellule(d.date), Cellule(d.heure)};
    return lignes;
}

bool Debut_Entete_Resultat(const std::string& ligne) {
    auto finit_par = [&](const std::string& fin) {
        return ligne.size() >= fin.size() && ligne.compare(ligne.size() - fin.size(), fin.size(), fin) == 0;
    };
    if (std::count(ligne.begin(), ligne.end(), '\t') != 3) return false;
    if (!finit_par("\tH  GMT\t") && !finit_par("\tH  LOCAL\t")) return false;
    // Three TABs are present, so the first exists; the period cell runs from after it to the next
    // TAB and must end in " s".
    const std::size_t periode = ligne.find('\t') + 1;
    const std::size_t fin_periode = ligne.find('\t', periode);
    return fin_periode >= periode + 2 && ligne.compare(fin_periode - 2, 2, " s") == 0;
}

void Colonne_Reseau_Entete(int reseau, LigneCellules& l3, LigneCellules& l4) {
    l3.push_back(Cellule("RESEAUX " + std::to_string(reseau)));
    l4.push_back("\t");
}

void Colonnes_Racks_Entete(const std::vector<std::pair<int, const RackRecord*>>& racks,
                const std::string& prefixe, LigneCellules& l3, LigneCellules& l4) {
    for (const auto& rack : racks) {
        l3.push_back(Cellule(prefixe + std::to_string(rack.first)));
        l4.push_back(Cellule(prefixe + std::to_string(rack.first) + "_NbPt"));
    }
    // Module columns follow all the rack columns, so the racks are walked a second time.
    for (const auto& rack : racks) {
        const RackRecord& r = *rack.second;
        // A negative count gives no module column, and one above MAX_MODULES is cut to it.
        const int modules = std::clamp(r.Nb_Modules, 0, MAX_MODULES);
        for (int k = 1; k <= modules; ++k) {
            const char* nom = r.Module[k].Nom;
            // The name may fill its whole field with no NUL, so its length is bounded by the
            // field's size.
            l3.push_back(Cellule(std::string(nom, strnlen(nom, sizeof r.Module[k].Nom))));
            l4.push_back(Cellule("etat" + std::to_string(k)));
        }
    }
}
