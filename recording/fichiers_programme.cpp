#include "recording/fichiers_programme.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/globals.h"
#include "core/messages.h"
#include "core/noms_fichiers.h"
#include "core/noms_systeme.h"
#include "core/param.h"
#include "core/trace.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_resultat_texte.h"

namespace {

// The INI files the program reads in its application directory.
constexpr const char* FICHIERS_INI[] = {
    "PARAM.INI",        "CIRCULANT.INI",      "TRAITEMENT.INI",     "WPS_LISTE.INI",
    "REGLAGE_RAIL.INI", "REGLAGE_BASE.INI",   "QUELM_MORTAN.INI",   "QUELM_VARDELLE.INI",
    "BMP_POS.INI",      "win_com.ini",
};

std::string Champ(const char* texte, std::size_t taille) { return std::string(texte, strnlen(texte, taille)); }

// Folder and name of a full path.
std::pair<std::string, std::string> Dossier_Et_Nom(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of("\\/");
    if (barre == std::string::npos) return {std::string(), chemin};
    return {chemin.substr(0, barre + 1), chemin.substr(barre + 1)};
}

bool Meme_Fichier(const std::string& complet, const std::string& autre) {
    return !autre.empty() && Meme_Nom_Fichier(complet, Chemin_Complet(autre));
}

bool Meme_Dossier(const std::string& dossier, const std::string& autre) {
    return !autre.empty() && Meme_Nom_Fichier(Chemin_Complet(dossier), Chemin_Complet(autre));
}

std::string Texte_Avec(MessageProgramme message, const std::string& nom) {
    char texte[512];
    std::snprintf(texte, sizeof texte, Texte_Programme(message), nom.c_str());
    return texte;
}

// "_DD_MM_YYYY" as the daily names write it.
bool Texte_Date(const std::string& t) {
    if (t.size() != 11) return false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        const bool tiret = i == 0 || i == 3 || i == 6;
        if (tiret ? t[i] != '_' : !std::isdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

// The files named after a day's file: its folder and stem, the date of any
// day, then one of the words below and ".TXT".
struct SuffixeJour {
    std::string mot;
    std::string qui;
};

std::vector<SuffixeJour> Suffixes_Jour() {
    std::vector<SuffixeJour> s;
    s.push_back({"", Texte_Programme(MSG_FICHIER_JOURNALIER)});
    s.push_back({SUFFIXE_FICHIER_VARDELLE, Texte_Avec(MSG_FICHIER_DU_SITE, SUFFIXE_FICHIER_VARDELLE + 1)});
    s.push_back({SUFFIXE_FICHIER_MORTAN, Texte_Avec(MSG_FICHIER_DU_SITE, SUFFIXE_FICHIER_MORTAN + 1)});
    for (int elevation = 0; elevation <= 1; ++elevation)
        for (int effet = 0; effet <= 2; ++effet)
            s.push_back({Suffixe_Maree(elevation, effet), Texte_Programme(MSG_FICHIER_DE_MAREE)});
    return s;
}

// Who `complet` is among the files named after the day's file of stem
// `tige` in `dossier`, whatever their date.
std::string Fichier_Date(const std::string& complet, const std::string& dossier, const std::string& tige) {
    if (tige.empty() || dossier.empty()) return std::string();
    const std::string nom = Dossier_Et_Nom(complet).second;
    if (nom.size() < tige.size() + 11) return std::string();
    const std::string date = nom.substr(tige.size(), 11);
    if (!Texte_Date(date)) return std::string();
    for (const SuffixeJour& s : Suffixes_Jour()) {
        if (Meme_Fichier(complet, Chemin_Dans(dossier, tige + date + s.mot + ".TXT"))) return s.qui;
    }
    return std::string();
}

std::string Tige(const std::string& nom_seul) {
    return nom_seul.size() >= 4 ? nom_seul.substr(0, nom_seul.size() - 4) : std::string();
}

}  // namespace

std::vector<FichierPris> Fichiers_Jour_Programme(int jour, int mois, int annee) {
    std::vector<FichierPris> pris = Fichiers_Jour_Declares(jour, mois, annee);
    if (const ParamBlock* p = pParam) {
        pris.push_back({Chemin_Jour(Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
                                    Champ(p->NomFichier, sizeof p->NomFichier),
                                    Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul), jour, mois, annee),
                        Texte_Programme(MSG_FICHIER_DU_JOUR)});
    }
    const std::string maree = Chemin_Fichier_Ouvert(Fichier_Resultat_Maree);
    if (!maree.empty()) pris.push_back({maree, Texte_Programme(MSG_FICHIER_DE_MAREE)});
    return pris;
}

std::string Fichier_Du_Programme(const std::string& chemin) {
    if (chemin.empty()) return std::string();
    const std::string complet = Chemin_Complet(chemin);
    const auto [dossier, nom] = Dossier_Et_Nom(complet);
    const std::string repertoire = Texte_Repertoire_Application();

    // The logs: every ".log" of the application directory (erreur.log, the
    // lines it keeps aside, its rotations, korvin.log) and of the trace logs'
    // folder.
    const bool journal = nom.size() > 4 && Meme_Nom_Fichier(nom.substr(nom.size() - 4), ".log");
    if (journal && Meme_Dossier(dossier, repertoire)) {
        if (Meme_Nom_Fichier(nom, "korvin.log")) return Texte_Programme(MSG_FICHIER_ETAT);
        return Texte_Programme(MSG_FICHIER_JOURNAL);
    }
    if (journal && Meme_Dossier(dossier, Repertoire_Traces())) return Texte_Programme(MSG_FICHIER_JOURNAL);

    if (!repertoire.empty()) {
        for (const char* ini : FICHIERS_INI)
            if (Meme_Fichier(complet, Chemin_Dans(repertoire, ini)))
                return Texte_Avec(MSG_FICHIER_CONFIGURATION, ini);
    }

    // The daily result files of any day and those named after them, beside
    // the recording's daily file and beside the tide processing's.
    if (const ParamBlock* p = pParam) {
        const std::string chemin_jour = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier);
        const std::string nom_jour = Champ(p->NomFichier, sizeof p->NomFichier);
        if (nom_jour.size() <= chemin_jour.size()) {
            const std::string qui =
                Fichier_Date(complet, chemin_jour.substr(0, chemin_jour.size() - nom_jour.size()),
                             Tige(Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul)));
            if (!qui.empty()) return qui;
        }
        const std::string qui =
            Fichier_Date(complet, Champ(p->Chemin_NomFichier_Traitement, sizeof p->Chemin_NomFichier_Traitement),
                         Tige(Champ(p->NomFichier_Traitement_Seul, sizeof p->NomFichier_Traitement_Seul)));
        if (!qui.empty()) return qui;
        for (const FichierPris& f : Fichiers_Jour_Programme(p->Jour, p->Mois, p->Annee))
            if (Meme_Fichier(complet, f.chemin)) return f.qui;
    }

    for (const FichierPris& f : Fichiers_Tenus())
        if (Meme_Fichier(complet, f.chemin)) return f.qui;
    return std::string();
}
