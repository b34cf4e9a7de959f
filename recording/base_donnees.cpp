#include "recording/base_donnees.h"

#include <oleauto.h>

#include <cstring>
#include <vector>

#include "core/avis.h"
#include "core/boite_message.h"
#include "core/faute_lecture.h"
#include "core/messages.h"
#include "recording/colonnes_base.h"
#include "core/commandes_tty.h"
#include "core/globals.h"
#include "core/langue.h"
#include "core/param.h"
#include "core/records.h"
#include "core/porte.h"
#include "platform/instrio32.h"

LienOdbc* Lien_Base_Odbc = nullptr;

// ---------------------------------------------------------------------------
// ADO.  The interface is declared here, in its vtable order, since MinGW has
// no type-library import; the dual interface is called directly because the
// late-bound names are not available everywhere (Wine's ADO has no type
// information for them).  Outside the anonymous namespace on purpose: an
// abstract class with internal linkage and no implementation in sight lets
// the optimiser take every call through it for unreachable.
struct IConnexionAdo : public IDispatch {
    virtual HRESULT STDMETHODCALLTYPE get_Properties(IDispatch** proprietes) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ConnectionString(BSTR* chaine) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ConnectionString(BSTR chaine) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_CommandTimeout(LONG* delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_CommandTimeout(LONG delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_ConnectionTimeout(LONG* delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE put_ConnectionTimeout(LONG delai) = 0;
    virtual HRESULT STDMETHODCALLTYPE get_Version(BSTR* version) = 0;
    virtual HRESULT STDMETHODCALLTYPE Close() = 0;
    virtual HRESULT STDMETHODCALLTYPE Execute(BSTR texte, VARIANT* lignes, LONG options,
                                              IDispatch** resultat) = 0;
    virtual HRESULT STDMETHODCALLTYPE BeginTrans(LONG* niveau) = 0;
    virtual HRESULT STDMETHODCALLTYPE CommitTrans() = 0;
    virtual HRESULT STDMETHODCALLTYPE RollbackTrans() = 0;
    virtual HRESULT STDMETHODCALLTYPE Open(BSTR chaine, BSTR utilisateur, BSTR mot_de_passe,
                                           LONG options) = 0;
};


namespace {

bool Reussi(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

std::string Texte_Champ(const char* champ, std::size_t taille) {
    return std::string(champ, strnlen(champ, taille));
}

// Wipes a text that may hold a password before its memory is given back.
void Efface(std::string& texte) {
    if (!texte.empty()) SecureZeroMemory(&texte[0], texte.size());
    texte.clear();
}

// The connection string the driver manager completed, kept in memory only so
// that a lost connection can be made again without asking anyone.
std::string Chaine_Reprise;

// Under Wine the driver manager is unixODBC, which shows no dialog and reads
// Unix paths.
bool Sous_Wine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

std::string Chemin_Pour_Pilote(const std::string& chemin) {
    if (!Sous_Wine()) return chemin;
    using Vers_Unix = char*(CDECL*)(LPCWSTR);
    HMODULE k32 = GetModuleHandleA("kernel32.dll");
    auto vers_unix = k32 != nullptr
                         ? reinterpret_cast<Vers_Unix>(
                               reinterpret_cast<void*>(GetProcAddress(k32, "wine_get_unix_file_name")))
                         : nullptr;
    if (vers_unix == nullptr) return chemin;
    std::vector<wchar_t> large(chemin.size() + 1);
    MultiByteToWideChar(CP_ACP, 0, chemin.c_str(), -1, large.data(), static_cast<int>(large.size()));
    char* unix = vers_unix(large.data());
    if (unix == nullptr) return chemin;
    std::string resultat(unix);
    HeapFree(GetProcessHeap(), 0, unix);
    return resultat;
}

// The dialog of the driver manager can only be answered on a real desktop
// with an owner window.
SQLUSMALLINT Mode_Completion(HWND proprietaire) {
    return (proprietaire != nullptr && !Sous_Wine()) ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT;
}

void Libere_Odbc(SQLHSTMT& stmt, SQLHDBC& dbc, SQLHENV& env, bool connecte) {
    if (stmt != SQL_NULL_HSTMT) SQLFreeHandle(SQL_HANDLE_STMT, stmt);
    if (connecte && dbc != SQL_NULL_HDBC) SQLDisconnect(dbc);
    if (dbc != SQL_NULL_HDBC) SQLFreeHandle(SQL_HANDLE_DBC, dbc);
    if (env != SQL_NULL_HENV) SQLFreeHandle(SQL_HANDLE_ENV, env);
    stmt = SQL_NULL_HSTMT;
    dbc = SQL_NULL_HDBC;
    env = SQL_NULL_HENV;
}

SQLRETURN Execute_Direct(LienOdbc* lien, const std::string& texte) {
    if (lien == nullptr || lien->hstmt == SQL_NULL_HSTMT) return SQL_ERROR;
    std::vector<SQLCHAR> tampon(texte.begin(), texte.end());
    tampon.push_back(0);
    return SQLExecDirect(lien->hstmt, tampon.data(), SQL_NTS);
}

// A failure that means the server is gone, not that the statement is wrong.
bool Connexion_Perdue(LienOdbc* lien) {
    SQLUINTEGER morte = SQL_CD_FALSE;
    if (Reussi(SQLGetConnectAttr(lien->hdbc, SQL_ATTR_CONNECTION_DEAD, &morte, 0, nullptr)) &&
        morte == SQL_CD_TRUE) {
        return true;
    }
    SQLCHAR etat[6] = {0};
    SQLINTEGER natif = 0;
    SQLCHAR message[512];
    SQLSMALLINT longueur = 0;
    if (lien->hstmt != SQL_NULL_HSTMT &&
        Reussi(SQLGetDiagRec(SQL_HANDLE_STMT, lien->hstmt, 1, etat, &natif, message, sizeof message,
                             &longueur))) {
        // 08: connection exception; 57P: the server shut down or restarted.
        return (etat[0] == '0' && etat[1] == '8') || std::strncmp(reinterpret_cast<char*>(etat), "57P", 3) == 0;
    }
    return false;
}

// Makes the connection again with the completed string, without a prompt.
bool Reconnecte(LienOdbc* lien) {
    if (lien == nullptr || lien->hdbc == SQL_NULL_HDBC || Chaine_Reprise.empty()) return false;
    if (lien->hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, lien->hstmt);
        lien->hstmt = SQL_NULL_HSTMT;
    }
    SQLDisconnect(lien->hdbc);
    std::vector<SQLCHAR> chaine(Chaine_Reprise.begin(), Chaine_Reprise.end());
    chaine.push_back(0);
    SQLSMALLINT longueur = 0;
    const SQLRETURN r = SQLDriverConnect(lien->hdbc, nullptr, chaine.data(), SQL_NTS, nullptr, 0,
                                         &longueur, SQL_DRIVER_NOPROMPT);
    SecureZeroMemory(chaine.data(), chaine.size());
    if (!Reussi(r)) return false;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_STMT, lien->hdbc, &stmt))) {
        SQLDisconnect(lien->hdbc);
        return false;
    }
    lien->hstmt = stmt;
    return true;
}

// The statements that extend a table, the key last; empty when a name is not
// a plain identifier.
bool Instructions_Colonnes(const char* table, InstallConfig* config, RackRecord** racks,
                           std::vector<std::string>& instructions) {
    if (table == nullptr || config == nullptr || racks == nullptr) return false;
    const std::string t = Texte_Champ(table, 80);
    if (!Identifiant_SQL_Valide(t)) return false;
    const std::vector<ColonneBase> colonnes = Colonnes_Base(*config, racks, Texte_Champ(D3[55], TAILLE_SLOT));
    if (!Premier_Nom_Refuse(colonnes).empty()) return false;
    for (const ColonneBase& c : colonnes) instructions.push_back(Texte_Ajout_Colonne(t, c));
    return true;
}

// ---------------------------------------------------------------------------
// ADO

// _Connection of ADO 6 and of ADO 2.x (same layout for the methods above).
const IID IID_Connexion_Ado_6 = {0x00001550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
const IID IID_Connexion_Ado_2 = {0x00000550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
constexpr LONG adCmdText = 1;
constexpr LONG adOptionUnspecified = -1;

std::string Erreur_Ado;

BSTR Vers_Bstr(const char* texte) {
    const int n = MultiByteToWideChar(CP_ACP, 0, texte, -1, nullptr, 0);
    BSTR b = SysAllocStringLen(nullptr, n > 0 ? n - 1 : 0);
    if (b != nullptr && n > 0) MultiByteToWideChar(CP_ACP, 0, texte, -1, b, n);
    return b;
}

void Libere_Bstr_Secret(BSTR b) {
    if (b == nullptr) return;
    SecureZeroMemory(b, SysStringByteLen(b));
    SysFreeString(b);
}

// Description of the error the failed call raised.
std::string Description_Erreur(HRESULT hr) {
    std::string texte;
    IErrorInfo* info = nullptr;
    if (GetErrorInfo(0, &info) == S_OK && info != nullptr) {
        BSTR description = nullptr;
        if (SUCCEEDED(info->GetDescription(&description)) && description != nullptr) {
            const int n = WideCharToMultiByte(CP_ACP, 0, description, -1, nullptr, 0, nullptr, nullptr);
            if (n > 1) {
                texte.resize(static_cast<std::size_t>(n));
                WideCharToMultiByte(CP_ACP, 0, description, -1, &texte[0], n, nullptr, nullptr);
                texte.resize(static_cast<std::size_t>(n - 1));
            }
            SysFreeString(description);
        }
        info->Release();
    }
    char code[32];
    wsprintfA(code, " (0x%08lX)", static_cast<unsigned long>(hr));
    return texte + code;
}

class ConnexionAdo {
public:
    ~ConnexionAdo() {
        if (objet_ != nullptr) {
            if (ouverte_) objet_->Close();
            objet_->Release();
        }
    }
    // 0 or the class of the error.
    int Ouvre(const char* chaine) {
        CLSID clsid;
        HRESULT hr = CLSIDFromProgID(L"ADODB.Connection", &clsid);
        if (SUCCEEDED(hr)) {
            IUnknown* inconnu = nullptr;
            hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                  IID_IUnknown, reinterpret_cast<void**>(&inconnu));
            if (SUCCEEDED(hr)) {
                hr = inconnu->QueryInterface(IID_Connexion_Ado_6, reinterpret_cast<void**>(&objet_));
                if (FAILED(hr)) {
                    hr = inconnu->QueryInterface(IID_Connexion_Ado_2, reinterpret_cast<void**>(&objet_));
                }
                inconnu->Release();
            }
        }
        if (FAILED(hr)) return Echec(hr);
        BSTR b_chaine = Vers_Bstr(chaine != nullptr ? chaine : "");
        BSTR vide = SysAllocString(L"");
        hr = objet_->Open(b_chaine, vide, vide, adOptionUnspecified);
        Libere_Bstr_Secret(b_chaine);
        SysFreeString(vide);
        if (FAILED(hr)) return Echec(hr);
        ouverte_ = true;
        return 0;
    }
    int Execute(const std::string& texte) {
        BSTR b = Vers_Bstr(texte.c_str());
        VARIANT lignes;
        VariantInit(&lignes);
        lignes.vt = VT_ERROR;
        lignes.scode = DISP_E_PARAMNOTFOUND;
        IDispatch* resultat = nullptr;
        const HRESULT hr = objet_->Execute(b, &lignes, adCmdText, &resultat);
        SysFreeString(b);
        if (resultat != nullptr) resultat->Release();
        VariantClear(&lignes);
        return FAILED(hr) ? Echec(hr) : 0;
    }
    int Ferme() {
        ouverte_ = false;
        const HRESULT hr = objet_->Close();
        return FAILED(hr) ? Echec(hr) : 0;
    }

private:
    int Echec(HRESULT hr) {
        Erreur_Ado = Description_Erreur(hr);
        return Classe_Erreur_ADO(Erreur_Ado);
    }
    IConnexionAdo* objet_ = nullptr;
    bool ouverte_ = false;
};

int Execute_Ado_Sequence(const char* chaine, const std::vector<std::string>& instructions,
                         const std::string& cle, const std::string& index) {
    ConnexionAdo c;
    int classe = c.Ouvre(chaine);
    if (classe != 0) return classe;
    for (const std::string& texte : instructions) {
        classe = c.Execute(texte);
        if (classe != 0) return classe;
    }
    if (!cle.empty() && c.Execute(cle) != 0) {
        classe = c.Execute(index);
        if (classe != 0) return classe;
    }
    return c.Ferme();
}

HWND Proprietaire_Base = nullptr;

// One of the link's commands asked by the dialog or the recording start, run
// as the controller runs it.
void Commande_Lien(int id, LPARAM l = 0) { Commande_Base_Donnees(Proprietaire_Base, id, l); }

// The owner of the driver manager's dialog at the last ODBC connection (null:
// none could be shown).
HWND Proprietaire_Connexion = nullptr;

}  // namespace

// ---------------------------------------------------------------------------
// ODBC

namespace {

// Without it a failed connection goes unnoticed (no driver dialog shows here)
// and the operator believes the rows are being kept.  The data source is
// named; the connection string, which may hold a password, never is.
// The recording start and the restore retry the link without telling the
// operator again what they were told once (Connecte_Base_Enregistrement).
bool Signalement_Suspendu = false;
bool Connexion_Enregistrement_Signalee = false;

void Signale_Connexion_Impossible(HWND, const char* source) {
    if (Signalement_Suspendu) return;
    FauteLecture f = Faute(MSG_BASE_CONNEXION_IMPOSSIBLE);
    f.texte = source != nullptr ? source : "";
    const std::string texte = Compose_Faute(Texte_Programme(f.message), f) + "\n" +
                              Texte_Programme(MSG_BASE_ENREGISTREMENTS_HORS_BASE);
    // Asked by the settings dialog, but also by the restore and by a
    // recording resumed on its own: told without waiting.
    Avis(texte, D4[31][0] ? D4[31] : "Erreur ODBC", MB_ICONERROR);
}

}  // namespace

std::string Chaine_Connexion_ODBC() {
    if (pParam == nullptr) return "";
    const std::string source = Texte_Champ(pParam->DataSource, sizeof pParam->DataSource);
    if (source.empty()) return "";
    const std::string chemin = Texte_Champ(Repertoire_Application, sizeof Repertoire_Application) + "\\" + source;
    return "FILEDSN=" + Chemin_Pour_Pilote(chemin);
}

int Connexion_ODBC(HWND proprietaire, LienOdbc* lien) {
    std::string chaine = Chaine_Connexion_ODBC();
    const int resultat = Connexion_ODBC_Chaine(proprietaire, lien, chaine);
    Efface(chaine);
    return resultat;
}

int Connexion_ODBC_Chaine(HWND proprietaire, LienOdbc* lien, const std::string& chaine) {
    if (lien == nullptr) return -1;
    SQLHENV env = SQL_NULL_HENV;
    SQLHDBC dbc = SQL_NULL_HDBC;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &env))) return -1;
    if (!Reussi(SQLSetEnvAttr(env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0))) {
        Libere_Odbc(stmt, dbc, env, false);
        return -2;
    }
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_DBC, env, &dbc))) {
        Libere_Odbc(stmt, dbc, env, false);
        return -3;
    }
    const SQLUSMALLINT mode = Mode_Completion(proprietaire);
    std::vector<SQLCHAR> entree(chaine.begin(), chaine.end());
    entree.push_back(0);
    SQLCHAR complete[1024] = {0};
    SQLSMALLINT longueur = 0;
    const SQLRETURN r = SQLDriverConnect(dbc, mode == SQL_DRIVER_NOPROMPT ? nullptr : proprietaire, entree.data(),
                                         SQL_NTS, complete, sizeof complete, &longueur, mode);
    SecureZeroMemory(entree.data(), entree.size());
    if (!Reussi(r)) {
        SecureZeroMemory(complete, sizeof complete);
        Libere_Odbc(stmt, dbc, env, false);
        return -4;
    }
    Efface(Chaine_Reprise);
    if (longueur > 0 && longueur < static_cast<SQLSMALLINT>(sizeof complete)) {
        Chaine_Reprise.assign(reinterpret_cast<char*>(complete), static_cast<std::size_t>(longueur));
    } else {
        Chaine_Reprise = chaine;
    }
    SecureZeroMemory(complete, sizeof complete);
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_STMT, dbc, &stmt))) {
        stmt = SQL_NULL_HSTMT;
        Libere_Odbc(stmt, dbc, env, true);
        Efface(Chaine_Reprise);
        return -5;
    }
    lien->hdbc = dbc;
    lien->hstmt = stmt;
    lien->henv = env;
    return 0;
}

int Deconnexion_ODBC(LienOdbc* lien) {
    if (lien != nullptr) {
        Libere_Odbc(lien->hstmt, lien->hdbc, lien->henv, true);
    }
    Efface(Chaine_Reprise);
    return 0;
}

int Cree_Table_ODBC(LienOdbc* lien, const char* table) {
    if (lien == nullptr || table == nullptr) return -1;
    const std::string t = Texte_Champ(table, 80);
    if (!Identifiant_SQL_Valide(t)) return -1;
    return Reussi(Execute_Direct(lien, Texte_Creation_Table(t))) ? 0 : -1;
}

int Ajoute_Colonnes_ODBC(LienOdbc* lien, const char* table, InstallConfig* config,
                         RackRecord** racks) {
    std::vector<std::string> instructions;
    if (lien == nullptr || !Instructions_Colonnes(table, config, racks, instructions)) return -1;
    for (const std::string& texte : instructions) {
        if (!Reussi(Execute_Direct(lien, texte))) return -1;
    }
    const std::string t = Texte_Champ(table, 80);
    if (Reussi(Execute_Direct(lien, Texte_Cle_Primaire(t)))) return 0;
    return Reussi(Execute_Direct(lien, Texte_Index_Unique(t))) ? 0 : -1;
}

bool Execute_ODBC_Avec_Reprise(LienOdbc* lien, const std::string& texte) {
    if (lien == nullptr) return false;
    if (lien->hstmt == SQL_NULL_HSTMT && !Reconnecte(lien)) return false;
    if (Reussi(Execute_Direct(lien, texte))) return true;
    if (Connexion_Perdue(lien) && !Reconnecte(lien)) return false;
    return Reussi(Execute_Direct(lien, texte));
}

// ---------------------------------------------------------------------------
// ADO

std::string Chaine_Connexion_ADO() {
    if (pParam == nullptr) return "";
    return Texte_Champ(pParam->StringConnection, sizeof pParam->StringConnection) +
           Texte_Champ(pParam->Nom_Base_Access, sizeof pParam->Nom_Base_Access);
}

const std::string& Derniere_Erreur_ADO() { return Erreur_Ado; }

HWND Proprietaire_Derniere_Connexion_ODBC() { return Proprietaire_Connexion; }

int Test_Connexion_ADO(const char* chaine, int, const char*) {
    ConnexionAdo c;
    const int classe = c.Ouvre(chaine);
    if (classe != 0) return classe;
    return c.Ferme();
}

int Execute_ADO(const char* chaine, int, const char* texte) {
    return Execute_Ado_Sequence(chaine, {texte != nullptr ? texte : ""}, "", "");
}

int Cree_Table_ADO(const char* chaine, int, const char* table) {
    if (table == nullptr) return -1;
    const std::string t = Texte_Champ(table, 80);
    if (!Identifiant_SQL_Valide(t)) return -1;
    return Execute_ADO(chaine, 0, Texte_Creation_Table(t).c_str()) != 0 ? -1 : 0;
}

int Ajoute_Colonnes_ADO(const char* chaine, int, const char* table, InstallConfig* config,
                        RackRecord** racks) {
    std::vector<std::string> instructions;
    if (!Instructions_Colonnes(table, config, racks, instructions)) return -1;
    const std::string t = Texte_Champ(table, 80);
    return Execute_Ado_Sequence(chaine, instructions, Texte_Cle_Primaire(t), Texte_Index_Unique(t)) != 0 ? -1 : 0;
}

// ---------------------------------------------------------------------------
// Controller commands

void Installe_Proprietaire_Base(HWND proprietaire) { Proprietaire_Base = proprietaire; }

void Retire_Proprietaire_Base(HWND proprietaire) {
    if (Proprietaire_Base == proprietaire) Proprietaire_Base = nullptr;
}

bool Commande_Base_Donnees(HWND controleur, int id, LPARAM l) {
    ParamBlock* p = pParam;
    switch (id) {
        case TTY_ODBC_CONNEXION:
            if (p != nullptr && p->Base_Connectee == 0) {
                // Only the operator's connection from the database settings
                // may bring up the driver manager's dialog; the restore's, a
                // recording start's or a resume's ask nothing and tell their
                // failure.
                Proprietaire_Connexion =
                    l == ODBC_INVITE_OPERATEUR && Action_Operateur() ? controleur : nullptr;
                Lien_Base_Odbc = new LienOdbc{SQL_NULL_HDBC, SQL_NULL_HSTMT, SQL_NULL_HENV};
                if (Connexion_ODBC(Proprietaire_Connexion, Lien_Base_Odbc) == 0) {
                    p->Base_Connectee = 1;
                } else {
                    p->Base_Connectee = 0;
                    delete Lien_Base_Odbc;
                    Lien_Base_Odbc = nullptr;
                    Signale_Connexion_Impossible(controleur, Texte_Champ(p->DataSource, sizeof p->DataSource).c_str());
                }
            }
            return true;
        case TTY_ODBC_DECONNEXION:
            // Also sent after a failed column addition over ADO: there is no
            // connection to close then, the link simply stops being usable.
            if (p != nullptr && p->Base_Connectee == 1) {
                if (Lien_Base_Odbc != nullptr) {
                    Deconnexion_ODBC(Lien_Base_Odbc);
                    delete Lien_Base_Odbc;
                    Lien_Base_Odbc = nullptr;
                }
                p->Base_Connectee = 0;
            }
            return true;
        case TTY_ADO_CONNEXION:
            if (p != nullptr && p->Base_Connectee == 0) {
                CoInitialize(nullptr);
                std::string chaine = Chaine_Connexion_ADO();
                if (Test_Connexion_ADO(chaine.c_str()) == 0) {
                    p->Base_Connectee = 1;
                } else {
                    CoUninitialize();
                    p->Base_Connectee = 0;
                    Signale_Connexion_Impossible(controleur,
                                                 Texte_Champ(p->Nom_Base_Access, sizeof p->Nom_Base_Access).c_str());
                }
                Efface(chaine);
            }
            return true;
        case TTY_ADO_CREE_TABLE:
            if (p != nullptr) {
                std::string chaine = Chaine_Connexion_ADO();
                p->Resultat_Creation_Table = Cree_Table_ADO(chaine.c_str(), 0, p->Table_Access);
                Efface(chaine);
            }
            return true;
        case TTY_ADO_MODIFIE_TABLE:
            if (p != nullptr) {
                std::string chaine = Chaine_Connexion_ADO();
                p->Resultat_Modif_Table =
                    Ajoute_Colonnes_ADO(chaine.c_str(), 0, p->Table_Access, Config_Inst, Tab_Racks);
                Efface(chaine);
            }
            return true;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------
// Row of a record

bool Enregistre_Mesures_Base() {
    ParamBlock* p = pParam;
    if (p == nullptr || Config_Inst == nullptr) return false;
    if (p->sauve_fichier != 1 || p->Format_Fichier != 1) return false;
    // The record is consumed, taken or lost: its sums and counts start
    // again, and the racks get their record back.
    const auto fin_enregistrement = [] {
        int nb = Config_Inst->Nb_Racks;
        if (nb > MAX_RACKS_RECORDS) nb = MAX_RACKS_RECORDS;
        for (int r = 1; r <= nb; ++r) {
            if (Tab_Racks[r] == nullptr) continue;
            Tab_Racks[r]->NbPt = 0.0;
            if (hInstrio != nullptr) Ecriture_Rack_QOR(static_cast<HINSTRIO>(hInstrio), r, Tab_Racks[r]);
        }
    };
    // A record due while the link is down is lost: that is alarm 6000, not
    // a silent return behind a green light.  Its sums go with it, or the
    // first record after the outage would average the whole outage.
    if (p->Base_Connectee != 1) {
        p->Erreur_Transfert_ODBC = 1;
        Remise_A_Zero_Sommes_Base(*Config_Inst, Tab_Racks);
        fin_enregistrement();
        return false;
    }
    p->Nombre_Enregistrements += 1;

    EnteteLigneBase entete;
    entete.secondes = p->Time_Enregistrement;
    entete.date = Texte_Champ(p->Texte_Date, sizeof p->Texte_Date);
    entete.heure = Texte_Champ(p->Texte_Heure, sizeof p->Texte_Heure);
    entete.periode_acquisition = p->Periode_Acq;
    entete.periode_sauvegarde = p->Periode_Sauvegarde_Continu;
    const std::string table = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
    const std::string ligne =
        Texte_Ligne_Base(table, entete, *Config_Inst, Tab_Racks, &p->Code_Erreur_Sauvegarde, true);

    bool envoyee = false;
    if (!Identifiant_SQL_Valide(table)) {
        // A name changed behind the dialog's back (state file): nothing is sent.
        p->Erreur_Transfert_ODBC = 1;
    } else if (p->type_lien_access == 0) {
        envoyee = Execute_ODBC_Avec_Reprise(Lien_Base_Odbc, ligne);
        p->Erreur_Transfert_ODBC = envoyee ? 0 : 1;
    } else if (p->type_lien_access == 1) {
        std::string chaine = Chaine_Connexion_ADO();
        envoyee = Execute_ADO(chaine.c_str(), 0, ligne.c_str()) == 0;
        if (!envoyee) p->Erreur_Transfert_ODBC = 1;
        Efface(chaine);
    }

    fin_enregistrement();
    return envoyee;
}

// ---------------------------------------------------------------------------
// Save settings dialog and recording start

void Etapes_Base_Sauvegarde(HWND dialogue, const char* table_ouverture) {
    ParamBlock* p = pParam;
    if (p == nullptr) return;
    const int lien = p->type_lien_access;
    if (lien == 0) {
        Commande_Lien(TTY_ODBC_CONNEXION, ODBC_INVITE_OPERATEUR);
    } else if (lien == 1) {
        Commande_Lien(TTY_ADO_CONNEXION);
    }
    // A name that is not a plain identifier could never be created: said as
    // such, not as a table that already exists, connected or not.
    const std::string nom_table = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
    if (!Identifiant_SQL_Valide(nom_table)) {
        p->Resultat_Creation_Table = -1;
        const std::string texte = Texte_Champ(Texte_Programme(MSG_TABLE_NON_AUTORISEE), TAILLE_SLOT) + " " + nom_table;
        Boite_Message(dialogue, texte.c_str(), D3[79], MB_OK | MB_ICONERROR);
        return;
    }
    // Without a connection nothing is created and nothing is said.
    if (p->Base_Connectee != 1 || (lien != 0 && lien != 1)) return;

    const std::string table = Texte_Champ(p->Table_Access, sizeof p->Table_Access);
    const std::string ancienne = table_ouverture != nullptr ? Texte_Champ(table_ouverture, 80) : "";
    bool creee = false;
    if (table != ancienne) {
        if (lien == 0) {
            p->Resultat_Creation_Table = Cree_Table_ODBC(Lien_Base_Odbc, p->Table_Access);
        } else {
            Commande_Lien(TTY_ADO_CREE_TABLE);
        }
        creee = p->Resultat_Creation_Table == 0;
    }
    if (p->Resultat_Creation_Table == -1) {
        const std::string texte = Texte_Champ(D3[77], TAILLE_SLOT) + table + Texte_Champ(D3[78], TAILLE_SLOT);
        Boite_Message(dialogue, texte.c_str(), D3[79], MB_OK | MB_ICONERROR);
        return;
    }
    // The same table with the same configuration already has its columns.
    if (!creee && p->Compteur_Modif_Config_Table == p->Compteur_Modif_Config) return;

    if (lien == 0) {
        p->Resultat_Modif_Table = Ajoute_Colonnes_ODBC(Lien_Base_Odbc, p->Table_Access, Config_Inst, Tab_Racks);
    } else {
        Commande_Lien(TTY_ADO_MODIFIE_TABLE);
    }
    if (p->Resultat_Modif_Table == -1) {
        Boite_Message(dialogue, D4[30], D4[31], MB_OK);
        Commande_Lien(TTY_ODBC_DECONNEXION);
    } else {
        p->Compteur_Modif_Config_Table = p->Compteur_Modif_Config;
    }
}

bool Connecte_Base_Enregistrement() {
    ParamBlock* p = pParam;
    if (p == nullptr || p->Format_Fichier != 1) return true;
    if (p->Base_Connectee != 1) {
        Signalement_Suspendu = Connexion_Enregistrement_Signalee;
        if (p->type_lien_access == 0) {
            Commande_Lien(TTY_ODBC_CONNEXION);
        } else if (p->type_lien_access == 1) {
            Commande_Lien(TTY_ADO_CONNEXION);
        } else {
            // No link configured is told as a failed connection too.
            Signale_Connexion_Impossible(Proprietaire_Base, Texte_Champ(p->DataSource, sizeof p->DataSource).c_str());
        }
        Signalement_Suspendu = false;
    }
    if (p->Base_Connectee == 1) {
        Connexion_Enregistrement_Signalee = false;
        return true;
    }
    Connexion_Enregistrement_Signalee = true;
    p->Erreur_Transfert_ODBC = 1;
    return false;
}

bool Table_Base_A_Jour() {
    if (pParam == nullptr) return true;
    return !(pParam->Format_Fichier == 1 &&
             pParam->Compteur_Modif_Config_Table != pParam->Compteur_Modif_Config);
}
