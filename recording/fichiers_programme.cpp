#include "recording/fichiers_programme.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "core/globals.h"
#include "core/messages.h"
#include "core/noms_fichiers.h"
#include "core/noms_systeme.h"
#include "core/param.h"
#include "core/profil_ini.h"
#include "core/records.h"
#include "core/trace.h"
#include "platform/pcitornt/pcitornt.h"
#include "recording/acces_base.h"
#include "recording/fichier_ajout.h"
#include "recording/fichier_resultat_texte.h"
#include "recording/fichiers_programme_noms.h"

namespace {

// The INI files the program reads in its application directory, named as
// the program names them (any other ".ini" there is named as the disk spells
// it).
constexpr const char* FICHIERS_INI[] = {
    "PARAM.INI",        "CIRCULANT.INI",    "TRAITEMENT.INI",   "WPS_LISTE.INI",      "REGLAGE_RAIL.INI",
    "REGLAGE_BASE.INI", "QUELM_MORTAN.INI", "QUELM_VARDELLE.INI", "BMP_POS.INI",      "win_com.ini",
    "INSTRIO32.INI",
};

std::string Champ(const char* texte, std::size_t taille) { return std::string(texte, strnlen(texte, taille)); }

std::string Texte_Avec(MessageProgramme message, const std::string& nom) {
    char texte[512];
    std::snprintf(texte, sizeof texte, Texte_Programme(message), nom.c_str());
    return texte;
}

std::string Nom_Seul(const std::string& chemin) {
    const std::size_t barre = chemin.find_last_of("\\/");
    return barre == std::string::npos ? chemin : chemin.substr(barre + 1);
}

// A path the program keeps, as the disk knows it; one on another computer by
// its text alone.
LieuDisque Lieu(const std::string& chemin) { return LieuDisque(chemin, Chemin_Reseau(chemin)); }

// The path asked, taken once.
struct Cible {
    explicit Cible(const std::string& chemin) : lieu(chemin), dossier(lieu.Dossier()), nom(lieu.Nom()) {}
    bool Est(const std::string& autre) const { return !autre.empty() && lieu.Meme(Lieu(autre)); }
    bool Dans(const std::string& d) const { return !d.empty() && dossier.Meme(Lieu(d)); }
    LieuDisque lieu, dossier;
    std::string nom;
};

// The name of `l` as the disk spells it when it exists.
std::string Nom_Disque(const LieuDisque& l) {
    WIN32_FIND_DATAA d;
    HANDLE h = FindFirstFileA(l.Complet().c_str(), &d);
    if (h == INVALID_HANDLE_VALUE) return l.Nom();
    FindClose(h);
    return d.cFileName;
}

// The words after the date of the files named after a day's file, and who
// each file is.
struct SuffixeJour {
    std::string mot;
    std::string qui;
    bool maree = false;
};

std::vector<SuffixeJour> Suffixes_Jour() {
    std::vector<SuffixeJour> s;
    s.push_back({"", Texte_Programme(MSG_FICHIER_JOURNALIER)});
    s.push_back({SUFFIXE_FICHIER_VARDELLE, Texte_Avec(MSG_FICHIER_DU_SITE, SUFFIXE_FICHIER_VARDELLE + 1)});
    s.push_back({SUFFIXE_FICHIER_MORTAN, Texte_Avec(MSG_FICHIER_DU_SITE, SUFFIXE_FICHIER_MORTAN + 1)});
    for (const std::string& mot : Mots_Maree()) s.push_back({mot, Texte_Programme(MSG_FICHIER_DE_MAREE), true});
    return s;
}

// A folder whose dated files (of stem `tige`, of any day) the program
// writes: the recording's, with every file named after its daily files, and
// the tide processing's, which holds tide files alone.
struct SerieJour {
    std::string dossier, tige;
    bool enregistrement;
};

std::string Tige(const std::string& nom_seul) {
    return nom_seul.size() >= 4 ? nom_seul.substr(0, nom_seul.size() - 4) : std::string();
}

std::vector<SerieJour> Series_Jour() {
    std::vector<SerieJour> s;
    const ParamBlock* p = pParam;
    if (!p) return s;
    const std::string chemin_jour = Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier);
    const std::string nom_jour = Champ(p->NomFichier, sizeof p->NomFichier);
    if (nom_jour.size() <= chemin_jour.size())
        s.push_back({chemin_jour.substr(0, chemin_jour.size() - nom_jour.size()),
                     Tige(Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul)), true});
    s.push_back({Champ(p->Chemin_NomFichier_Traitement, sizeof p->Chemin_NomFichier_Traitement),
                 Tige(Champ(p->NomFichier_Traitement_Seul, sizeof p->NomFichier_Traitement_Seul)), false});
    s.erase(std::remove_if(s.begin(), s.end(),
                           [](const SerieJour& j) { return j.dossier.empty() || j.tige.empty(); }),
            s.end());
    return s;
}

// A path the database link names (a file data source's, the ADO name) as
// the program reaches it: a Unix path (a driver under Wine) as the system
// sees it, a relative one in the application directory.
std::string Chemin_Base(const std::string& chemin, const std::string& repertoire) {
    if (chemin.empty()) return chemin;
    if (chemin[0] == '/' && chemin.compare(0, 2, "//") != 0) return Chemin_Du_Pilote(chemin);
    const bool absolu = (chemin.size() >= 2 && chemin[1] == ':') || chemin[0] == '\\';
    return absolu ? chemin : Chemin_Dans(repertoire, chemin);
}

using ListeFichiers = std::vector<FichierDuProgramme>;

void Ajoute(ListeFichiers& f, const std::string& chemin, const std::string& qui, bool a_fermer = false) {
    if (!chemin.empty()) f.push_back({chemin, qui, a_fermer});
}

// The files of the installation the program keeps under their own names,
// but the one the asking chooser names itself.
ListeFichiers Fichiers_Installation(FichierPropre propre) {
    ListeFichiers f;
    const std::string app = Texte_Repertoire_Application();
    if (!app.empty()) {
        Ajoute(f, Chemin_Dans(app, "korvin.log"), Texte_Programme(MSG_FICHIER_ETAT));
        for (const char* ini : FICHIERS_INI)
            Ajoute(f, Chemin_Dans(app, ini), Texte_Avec(MSG_FICHIER_CONFIGURATION, ini));
        for (const char* nom : {NOM_FICHIER_INTERPOL, PCITOR_FICHIER_ETAT})
            Ajoute(f, Chemin_Dans(app, nom), Texte_Avec(MSG_FICHIER_DU_PROGRAMME, nom));
        // The RINKA sensors' calibration tables, eight per sensor.
        const int reseaux = Config_Inst ? std::clamp(Config_Inst->Nb_Reseaux, 0, MAX_RESEAUX) : 0;
        for (int n = 1; n <= reseaux; ++n) {
            const NetworkRecord* r = Tab_Reseaux[n];
            if (!r) continue;
            for (int s = 1; s <= std::clamp(r->nb_capteurs, 0, MAX_CAPTEURS_RECORDS); ++s) {
                const SensorRecord& c = r->capteur[s];
                if (c.type != TYPE_RINKA) continue;
                const std::string prefixe = Champ(c.prefixe_etalonnage, sizeof c.prefixe_etalonnage);
                for (int k = 1; k <= 8; ++k) {
                    const std::string nom = prefixe + std::to_string(k) + ".TXT";
                    Ajoute(f, Chemin_Dans(app, nom), Texte_Avec(MSG_TABLE_ETALONNAGE, nom));
                }
            }
        }
    }
    const ParamBlock* p = pParam;
    if (!p) return f;
    const std::string synoptique = Champ(p->Synoptique, sizeof p->Synoptique);
    Ajoute(f, synoptique, Texte_Avec(MSG_FICHIER_DU_PROGRAMME, Nom_Seul(synoptique)));
    const std::string source = Champ(p->DataSource, sizeof p->DataSource);
    if (!source.empty() && !app.empty()) {
        const std::string dsn = Chemin_Dans(app, source);
        Ajoute(f, dsn, Texte_Avec(MSG_FICHIER_SOURCE_DONNEES, source));
        const LecteurIni lire = Lecteur_Profil(dsn);
        for (const char* cle : {"DBQ", "DATABASE"})
            Ajoute(f, Chemin_Base(lire("ODBC", cle), app), Texte_Programme(MSG_FICHIER_BASE_DONNEES));
    }
    Ajoute(f, Chemin_Base(Champ(p->Nom_Base_Access, sizeof p->Nom_Base_Access), app),
           Texte_Programme(MSG_FICHIER_BASE_DONNEES));
    // The alignment site's result file, unless the text names a folder (a
    // site file without a name).
    const std::string site = Champ(p->Chemin_Fichier_Site, sizeof p->Chemin_Fichier_Site);
    if (propre != FichierPropre::Site && !site.empty() && site.back() != '\\' && site.back() != '/')
        Ajoute(f, site, Texte_Programme(MSG_FICHIER_SITE_ALIGNEMENT));
    return f;
}

// The files the program and its windows write or hold now: the day's files,
// the open tide result file, what the windows hold, the sheets it opened at
// start; but the ones the asking chooser names itself.
ListeFichiers Fichiers_En_Cours(FichierPropre propre) {
    ListeFichiers f;
    const ParamBlock* p = pParam;
    if (p) {
        for (const FichierPris& j : Fichiers_Jour_Declares(p->Jour, p->Mois, p->Annee)) Ajoute(f, j.chemin, j.qui);
        if (propre != FichierPropre::Journalier)
            Ajoute(f,
                   Chemin_Jour(Champ(p->Chemin_NomFichier, sizeof p->Chemin_NomFichier),
                               Champ(p->NomFichier, sizeof p->NomFichier),
                               Champ(p->NomFichier_Seul, sizeof p->NomFichier_Seul), p->Jour, p->Mois, p->Annee),
                   Texte_Programme(MSG_FICHIER_DU_JOUR));
    }
    if (propre != FichierPropre::Maree)
        Ajoute(f, Chemin_Fichier_Ouvert(Fichier_Resultat_Maree), Texte_Programme(MSG_FICHIER_DE_MAREE));
    for (const FichierPris& t : Fichiers_Tenus()) Ajoute(f, t.chemin, t.qui, t.a_fermer);
    // The sheets opened at start that are not open now (an open one is named
    // as such above), which the sheet save writes as any sheet file.
    const std::string app = Texte_Repertoire_Application();
    if (p && p->AUTO == 1 && !app.empty() && propre != FichierPropre::Feuille) {
        for (int i = 1; i <= std::clamp(p->NB_FEUILLE, 0, 9); ++i) {
            const std::string nom = Champ(p->Nom_Feuille[i], sizeof p->Nom_Feuille[i]);
            if (!nom.empty()) Ajoute(f, Chemin_Dans(app, nom), Texte_Avec(MSG_FEUILLE_DEMARRAGE, nom));
        }
    }
    return f;
}

// The folder of the program's own executable.
std::string Dossier_Programme() {
    char chemin[MAX_PATH];
    const DWORD n = GetModuleFileNameA(nullptr, chemin, sizeof chemin);
    if (n == 0 || n >= sizeof chemin) return std::string();
    const std::string c(chemin, n);
    const std::size_t barre = c.find_last_of("\\/");
    return barre == std::string::npos ? std::string() : c.substr(0, barre);
}

FichierDuProgramme Trouve(const std::string& chemin, std::string qui) { return {chemin, std::move(qui), false}; }

}  // namespace

std::vector<std::string> Mots_Maree() {
    std::vector<std::string> mots;
    for (int elevation = 0; elevation <= 1; ++elevation)
        for (int effet = 0; effet <= 2; ++effet) mots.push_back(Suffixe_Maree(elevation, effet));
    return mots;
}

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

FichierDuProgramme Fichier_Du_Programme(const std::string& chemin, FichierPropre propre) {
    if (chemin.empty()) return {};
    const Cible c(chemin);

    // The installation's files under their own names first: they are named
    // the program's way.
    for (const FichierDuProgramme& f : Fichiers_Installation(propre))
        if (c.Est(f.chemin)) return f;

    // The application directory's files by their kind; the trace logs; the
    // program and its libraries where it runs.
    const std::string app = Texte_Repertoire_Application();
    const GenreExtension genre = Genre_Extension(c.nom);
    if (genre != GenreExtension::Aucun && c.Dans(app)) {
        const std::string nom = Nom_Disque(c.lieu);
        switch (genre) {
        case GenreExtension::Configuration: return Trouve(chemin, Texte_Avec(MSG_FICHIER_CONFIGURATION, nom));
        case GenreExtension::Journal: return Trouve(chemin, Texte_Programme(MSG_FICHIER_JOURNAL));
        case GenreExtension::SourceDonnees: return Trouve(chemin, Texte_Avec(MSG_FICHIER_SOURCE_DONNEES, nom));
        case GenreExtension::Programme: return Trouve(chemin, Texte_Avec(MSG_FICHIER_DU_PROGRAMME, nom));
        case GenreExtension::Aucun: break;
        }
    }
    if (genre == GenreExtension::Journal && c.Dans(Repertoire_Traces()))
        return Trouve(chemin, Texte_Programme(MSG_FICHIER_JOURNAL));
    if (genre == GenreExtension::Programme && c.Dans(Dossier_Programme()))
        return Trouve(chemin, Texte_Avec(MSG_FICHIER_DU_PROGRAMME, Nom_Disque(c.lieu)));

    // Everything under the tide model's folder: it reads its grids there and
    // rewrites its caches.
    if (const ParamBlock* p = pParam) {
        const std::string maree = Champ(p->Repertoire_Maree, sizeof p->Repertoire_Maree);
        if (!maree.empty() && c.lieu.Sous(Lieu(maree)))
            return Trouve(chemin, Texte_Programme(MSG_FICHIER_MODELE_MAREE));
    }

    // The daily files of any day and those named after them.
    const std::vector<SuffixeJour> suffixes = Suffixes_Jour();
    std::vector<std::string> mots;
    for (const SuffixeJour& s : suffixes) mots.push_back(s.mot);
    const NomDate n = Decoupe_Nom_Date(c.nom, mots);
    if (n.date) {
        for (const SerieJour& s : Series_Jour()) {
            if (!s.enregistrement && !suffixes[n.mot].maree) continue;
            // The daily files the recording settings' chooser names anew;
            // the tide files, beside the daily file or in the tide
            // processing's folder, the tide simulation's chooser.
            if (s.enregistrement && propre == FichierPropre::Journalier && n.mot == 0) continue;
            if (propre == FichierPropre::Maree && suffixes[n.mot].maree) continue;
            if (Meme_Nom_Fichier(n.tige, s.tige) && c.Dans(s.dossier)) return Trouve(chemin, suffixes[n.mot].qui);
        }
    }

    for (const FichierDuProgramme& f : Fichiers_En_Cours(propre))
        if (c.Est(f.chemin)) return f;
    return {};
}

FichierDuProgramme Serie_Du_Programme(const std::string& chemin_date, FichierPropre propre,
                                      const std::vector<std::string>& mots) {
    if (FichierDuProgramme f = Fichier_Du_Programme(chemin_date, propre)) return f;
    const Cible c(chemin_date);
    const NomDate n = Decoupe_Nom_Date(c.nom, mots);
    if (!n.date) return {};
    // The path's day under each other word: the rules on folders and dated
    // names meet every day of each from one.
    const std::string& complet = c.lieu.Complet();
    const std::string jour = complet.substr(0, complet.size() - c.nom.size()) + c.nom.substr(0, n.tige.size() + 11);
    for (std::size_t m = 0; m < mots.size(); ++m)
        if (m != n.mot)
            if (FichierDuProgramme f = Fichier_Du_Programme(jour + mots[m] + ".TXT", propre)) return f;
    // A file under its own name that is another day of the series (the
    // daily files themselves are met above, the path being one of their
    // days).
    for (const ListeFichiers& liste : {Fichiers_Installation(propre), Fichiers_En_Cours(propre)}) {
        for (const FichierDuProgramme& f : liste) {
            const NomDate autre = Decoupe_Nom_Date(Nom_Seul(f.chemin), mots);
            if (autre.date && Meme_Nom_Fichier(autre.tige, n.tige) && c.dossier.Meme(Lieu(f.chemin).Dossier()))
                return f;
        }
    }
    return {};
}
