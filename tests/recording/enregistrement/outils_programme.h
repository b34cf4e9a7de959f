// Set-up shared by the window-side recording tests: a folder as application
// directory, the parameter record, the French texts and the installation of
// installation_enregistrement.h as the program's tables.
#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "core/boite_message.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/records.h"
#include "installation_enregistrement.h"
#include "recording/base_donnees.h"
#include "tests/support/repertoire_temp.h"

// Windows-1252 text of the program as UTF-8, to compare with the sources.
inline std::string En_Utf8(const std::string& cp1252) {
    // A zero length makes MultiByteToWideChar fail, so empty text is returned as it is.
    if (cp1252.empty()) return cp1252;
    // Every Windows-1252 byte gives exactly one UTF-16 unit, so the input size is enough.
    std::wstring large(cp1252.size(), L'\0');
    const int n = MultiByteToWideChar(1252, 0, cp1252.data(), static_cast<int>(cp1252.size()),
                                      &large[0], static_cast<int>(large.size()));
    large.resize(n);
    // Four bytes per unit is an upper bound for UTF-8; the string is then cut to the m bytes
    // written.
    std::string utf8(large.size() * 4, '\0');
    const int m = WideCharToMultiByte(CP_UTF8, 0, large.data(), n, &utf8[0],
                                      static_cast<int>(utf8.size()), nullptr, nullptr);
    utf8.resize(m);
    return utf8;
}

// The constructor points the program's globals at this object's folder, parameters, installation
// and message-box capture, and the destructor clears them. Its body runs before members are
// destroyed, so the globals stop pointing at inst_ before inst_ goes away.
class ProgrammeEnregistrement {
public:
    ProgrammeEnregistrement() {
        Copie(Repertoire_Application, dossier_.chemin());
        pParam = Cree_ParamBlock(GetModuleHandleA(nullptr));
        Valeurs_Depart_Param(pParam);
        Copie(pParam->Repertoire_Appli, dossier_.chemin());
        pParam->Jour = 5;
        pParam->Mois = 3;
        pParam->Annee = 2024;
        Copie(pParam->Texte_Date, "05/03/2024");
        Copie(pParam->Texte_Heure, "14:07:09");
        pParam->sauve_fichier = 1;
        pParam->Format_Fichier = 0;
        pParam->Periode_Acq = 0.96;
        pParam->Periode_Sauvegarde_Continu = 60.0;
        pParam->Periode_Rack = 480;
        pParam->Nb_Racks_Actifs = 2;
        pParam->Type_Heure = 0;
        pParam->SauvegardeCoupParCoup = 0;
        Copie(pParam->Nom_Point_Mesure, "P12 nord");
        Copie(pParam->NomFichier, "ESSAI_05_03_2024.TXT");
        Copie(pParam->NomFichier_Seul, "ESSAI.TXT");
        // The full path joins the temporary folder with the dated name; NomFichier_Seul keeps the
        // undated name.
        Copie(pParam->Chemin_NomFichier, dossier_.chemin() + "\\ESSAI_05_03_2024.TXT");
        Langue_Courante = LANGUE_FRANCAIS;
        for (int k = 1; k <= 4; ++k) Remplit_Table_Textes(k);
        Config_Inst = &inst_.config;
        // Every one of the 64 rack and 28 network slots is copied, so no pointer from an earlier
        // test stays.
        for (int r = 0; r < 64; ++r) Tab_Racks[r] = inst_.racks[r];
        for (int n = 0; n < 28; ++n) Tab_Reseaux[n] = inst_.reseaux[n];
        // Every message box is recorded in boites_ and answered with IDOK, so none waits for a
        // user.
        Installe_Hook_Boite_Message([this](const BoiteMessageVue& b) {
            boites_.push_back(b);
            return IDOK;
        });
    }
    ~ProgrammeEnregistrement() {
        // A database link a test made is closed and quiet before the next.
        Commande_Base_Donnees(nullptr, TTY_ODBC_DECONNEXION, 0);
        Attente_Lien_Base(30000);
        Retire_Hook_Boite_Message();
        Config_Inst = nullptr;
        for (int r = 0; r < 64; ++r) Tab_Racks[r] = nullptr;
        for (int n = 0; n < 28; ++n) Tab_Reseaux[n] = nullptr;
        Repertoire_Application[0] = '\0';
    }
    template <std::size_t N>
    static void Copie(char (&champ)[N], const std::string& texte) {
        // lstrcpynA copies at most N-1 characters and always terminates, so a longer text is cut
        // to fit the field.
        lstrcpynA(champ, texte.c_str(), N);
    }

    RepertoireTemp dossier_;
    InstallationEnregistrement inst_;
    std::vector<BoiteMessageVue> boites_;
};
