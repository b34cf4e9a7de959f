#include "recording/acces_base.h"

#include <oleauto.h>

#include <cstring>
#include <mutex>

#include "recording/colonnes_base.h"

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

std::mutex Verrou_Delais;
DelaisLienBase Delais_Courants;

bool Reussi(SQLRETURN r) { return r == SQL_SUCCESS || r == SQL_SUCCESS_WITH_INFO; }

// Under Wine the driver manager is unixODBC, which shows no dialog and reads
// Unix paths.
bool Sous_Wine() {
    HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll != nullptr && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

SQLUSMALLINT Mode_Completion(HWND invite) {
    return Dialogue_Pilote_Possible(invite) ? SQL_DRIVER_COMPLETE : SQL_DRIVER_NOPROMPT;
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

// The time-outs of a connection: its login and its other requests.  A driver
// that does not keep one answers so, which changes nothing: the link's thread
// bounds it anyway.
void Delais_Connexion(SQLHDBC dbc, const DelaisLienBase& d) {
    SQLSetConnectAttr(dbc, SQL_ATTR_LOGIN_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(d.connexion)), 0);
    SQLSetConnectAttr(dbc, SQL_ATTR_CONNECTION_TIMEOUT,
                      reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(d.connexion)), 0);
}

// A statement handle with its query time-out.
bool Nouvelle_Instruction(SQLHDBC dbc, SQLHSTMT* stmt, const DelaisLienBase& d) {
    *stmt = SQL_NULL_HSTMT;
    if (!Reussi(SQLAllocHandle(SQL_HANDLE_STMT, dbc, stmt))) {
        *stmt = SQL_NULL_HSTMT;
        return false;
    }
    SQLSetStmtAttr(*stmt, SQL_ATTR_QUERY_TIMEOUT, reinterpret_cast<SQLPOINTER>(static_cast<SQLULEN>(d.requete)),
                   0);
    return true;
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
        // 08: connection exception; 57P: the server shut down or restarted;
        // HYT: a time-out, which leaves the connection in an unknown state.
        return (etat[0] == '0' && etat[1] == '8') || std::strncmp(reinterpret_cast<char*>(etat), "57P", 3) == 0 ||
               std::strncmp(reinterpret_cast<char*>(etat), "HYT", 3) == 0;
    }
    return false;
}

// Makes the connection again with `chaine`, without a prompt.
bool Reconnecte(LienOdbc* lien, const std::string& chaine) {
    if (lien == nullptr || lien->hdbc == SQL_NULL_HDBC || chaine.empty()) return false;
    if (lien->hstmt != SQL_NULL_HSTMT) {
        SQLFreeHandle(SQL_HANDLE_STMT, lien->hstmt);
        lien->hstmt = SQL_NULL_HSTMT;
    }
    SQLDisconnect(lien->hdbc);
    const DelaisLienBase d = Delais_Base();
    Delais_Connexion(lien->hdbc, d);
    std::vector<SQLCHAR> texte(chaine.begin(), chaine.end());
    texte.push_back(0);
    SQLSMALLINT longueur = 0;
    const SQLRETURN r = SQLDriverConnect(lien->hdbc, nullptr, texte.data(), SQL_NTS, nullptr, 0, &longueur,
                                         SQL_DRIVER_NOPROMPT);
    SecureZeroMemory(texte.data(), texte.size());
    if (!Reussi(r)) return false;
    SQLHSTMT stmt = SQL_NULL_HSTMT;
    if (!Nouvelle_Instruction(lien->hdbc, &stmt, d)) {
        SQLDisconnect(lien->hdbc);
        return false;
    }
    lien->hstmt = stmt;
    return true;
}

// ---------------------------------------------------------------------------
// ADO

// _Connection of ADO 6 and of ADO 2.x (same layout for the methods above).
const IID IID_Connexion_Ado_6 = {0x00001550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
const IID IID_Connexion_Ado_2 = {0x00000550, 0x0000, 0x0010, {0x80, 0x00, 0x00, 0xAA, 0x00, 0x6D, 0x2E, 0xA4}};
constexpr LONG adCmdText = 1;
constexpr LONG adOptionUnspecified = -1;

// The last ADO error.  A thread given up may fail at any time, even once
// the program's end has begun destroying what it made: these live on.
std::mutex& Verrou_Erreur_Ado() {
    static auto* verrou = new std::mutex;
    return *verrou;
}
std::string& Erreur_Ado() {
    static auto* texte = new std::string;
    return *texte;
}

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

}  // namespace

DelaisLienBase Delais_Base() {
    std::lock_guard<std::mutex> v(Verrou_Delais);
    return Delais_Courants;
}

void Regle_Delais_Base(const DelaisLienBase& d) {
    std::lock_guard<std::mutex> v(Verrou_Delais);
    Delais_Courants = d;
}

void Efface_Secret(std::string& texte) {
    if (!texte.empty()) SecureZeroMemory(&texte[0], texte.size());
    texte.clear();
}

// ---------------------------------------------------------------------------
// ODBC

bool Dialogue_Pilote_Possible(HWND invite) { return invite != nullptr && !Sous_Wine(); }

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

int Connexion_ODBC_Chaine(HWND invite, LienOdbc* lien, const std::string& chaine, std::string* completee) {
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
    const DelaisLienBase d = Delais_Base();
    Delais_Connexion(dbc, d);
    const SQLUSMALLINT mode = Mode_Completion(invite);
    std::vector<SQLCHAR> entree(chaine.begin(), chaine.end());
    entree.push_back(0);
    SQLCHAR complete[1024] = {0};
    SQLSMALLINT longueur = 0;
    const SQLRETURN r = SQLDriverConnect(dbc, mode == SQL_DRIVER_NOPROMPT ? nullptr : invite, entree.data(),
                                         SQL_NTS, complete, sizeof complete, &longueur, mode);
    SecureZeroMemory(entree.data(), entree.size());
    if (!Reussi(r)) {
        SecureZeroMemory(complete, sizeof complete);
        Libere_Odbc(stmt, dbc, env, false);
        return -4;
    }
    if (completee != nullptr) {
        Efface_Secret(*completee);
        if (longueur > 0 && longueur < static_cast<SQLSMALLINT>(sizeof complete))
            completee->assign(reinterpret_cast<char*>(complete), static_cast<std::size_t>(longueur));
        else
            *completee = chaine;
    }
    SecureZeroMemory(complete, sizeof complete);
    if (!Nouvelle_Instruction(dbc, &stmt, d)) {
        Libere_Odbc(stmt, dbc, env, true);
        if (completee != nullptr) Efface_Secret(*completee);
        return -5;
    }
    lien->hdbc = dbc;
    lien->hstmt = stmt;
    lien->henv = env;
    return 0;
}

int Deconnexion_ODBC(LienOdbc* lien) {
    if (lien != nullptr) Libere_Odbc(lien->hstmt, lien->hdbc, lien->henv, true);
    return 0;
}

namespace {

// The row's calls on an ODBC connection.
class LigneOdbc : public ExecuteurLigne {
public:
    LigneOdbc(LienOdbc* lien, const std::string& reprise, const AvantAppel& avant)
        : lien_(lien), reprise_(reprise), avant_(avant) {}
    IssueAppel Execute(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        if (Reussi(Execute_Direct(lien_, texte))) return IssueAppel::Faite;
        return Connexion_Perdue(lien_) ? IssueAppel::Incertaine : IssueAppel::Refusee;
    }
    long Compte(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        if (!Reussi(Execute_Direct(lien_, texte))) return -1;
        SQLLEN n = 0;
        if (!Reussi(SQLRowCount(lien_->hstmt, &n))) n = 0;
        SQLFreeStmt(lien_->hstmt, SQL_CLOSE);
        return n > 0 ? static_cast<long>(n) : 0;
    }
    bool Reprend() override {
        Avant(GenreAppel::Connexion);
        return Reconnecte(lien_, reprise_);
    }

private:
    void Avant(GenreAppel g) {
        if (avant_) avant_(g);
    }
    LienOdbc* lien_;
    const std::string& reprise_;
    const AvantAppel& avant_;
};

}  // namespace

IssueInstruction Ecrit_Ligne_ODBC(LienOdbc* lien, const std::string& ligne, const std::string& verification,
                                  const std::string& reprise, const AvantAppel& avant,
                                  const std::function<bool()>& abandon) {
    if (lien == nullptr || lien->hdbc == SQL_NULL_HDBC || lien->hstmt == SQL_NULL_HSTMT)
        return IssueInstruction::Perdue;
    LigneOdbc executeur(lien, reprise, avant);
    return Ecrit_Ligne_Base(executeur, ligne, verification, abandon);
}

int Execute_Sequence_ODBC(LienOdbc* lien, const std::vector<std::string>& instructions, const std::string& cle,
                          const std::string& index, bool* perdue, const AvantAppel& avant) {
    if (perdue != nullptr) *perdue = false;
    const auto echec = [&] {
        if (perdue != nullptr && lien != nullptr && lien->hdbc != SQL_NULL_HDBC) *perdue = Connexion_Perdue(lien);
        return -1;
    };
    if (lien == nullptr || lien->hstmt == SQL_NULL_HSTMT) {
        if (perdue != nullptr) *perdue = true;
        return -1;
    }
    const auto execute = [&](const std::string& texte) {
        if (avant) avant(GenreAppel::Requete);
        return Reussi(Execute_Direct(lien, texte));
    };
    for (const std::string& texte : instructions)
        if (!execute(texte)) return echec();
    if (cle.empty()) return 0;
    if (execute(cle)) return 0;
    return execute(index) ? 0 : echec();
}

// ---------------------------------------------------------------------------
// ADO

int ConnexionAdo::Ouvre(const std::string& chaine) {
    Ferme();
    CLSID clsid;
    HRESULT hr = CLSIDFromProgID(L"ADODB.Connection", &clsid);
    if (SUCCEEDED(hr)) {
        IUnknown* inconnu = nullptr;
        hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IUnknown,
                              reinterpret_cast<void**>(&inconnu));
        if (SUCCEEDED(hr)) {
            hr = inconnu->QueryInterface(IID_Connexion_Ado_6, reinterpret_cast<void**>(&objet_));
            if (FAILED(hr)) hr = inconnu->QueryInterface(IID_Connexion_Ado_2, reinterpret_cast<void**>(&objet_));
            inconnu->Release();
        }
    }
    if (FAILED(hr)) {
        objet_ = nullptr;
        return Echec(hr);
    }
    // Time-outs of their own for the opening and each statement; a
    // provider that ignores them is bounded by the link's thread.
    const DelaisLienBase d = Delais_Base();
    objet_->put_ConnectionTimeout(d.connexion);
    objet_->put_CommandTimeout(d.requete);
    BSTR b_chaine = Vers_Bstr(chaine.c_str());
    BSTR vide = SysAllocString(L"");
    hr = objet_->Open(b_chaine, vide, vide, adOptionUnspecified);
    Libere_Bstr_Secret(b_chaine);
    SysFreeString(vide);
    if (FAILED(hr)) {
        const int classe = Echec(hr);
        Ferme();
        return classe;
    }
    ouverte_ = true;
    return 0;
}

int ConnexionAdo::Execute(const std::string& texte, long* lignes) {
    if (lignes != nullptr) *lignes = -1;
    if (!Ouverte()) return ERREUR_ADO_NON_CLASSEE;
    BSTR b = Vers_Bstr(texte.c_str());
    VARIANT touchees;
    VariantInit(&touchees);
    IDispatch* resultat = nullptr;
    const HRESULT hr = objet_->Execute(b, &touchees, adCmdText, &resultat);
    SysFreeString(b);
    if (resultat != nullptr) resultat->Release();
    if (SUCCEEDED(hr) && lignes != nullptr && SUCCEEDED(VariantChangeType(&touchees, &touchees, 0, VT_I4)))
        *lignes = V_I4(&touchees);
    VariantClear(&touchees);
    return FAILED(hr) ? Echec(hr) : 0;
}

int ConnexionAdo::Ferme() {
    HRESULT hr = S_OK;
    if (objet_ != nullptr) {
        if (ouverte_) hr = objet_->Close();
        objet_->Release();
    }
    objet_ = nullptr;
    ouverte_ = false;
    return FAILED(hr) ? Echec(hr) : 0;
}

int ConnexionAdo::Echec(HRESULT hr) {
    const std::string description = Description_Erreur(hr);
    {
        std::lock_guard<std::mutex> v(Verrou_Erreur_Ado());
        Erreur_Ado() = description;
    }
    return Classe_Erreur_ADO(description);
}

int Execute_Sequence_ADO(ConnexionAdo& c, const std::vector<std::string>& instructions, const std::string& cle,
                         const std::string& index, int* faites, const AvantAppel& avant) {
    if (faites != nullptr) *faites = 0;
    const auto execute = [&](const std::string& texte) {
        if (avant) avant(GenreAppel::Requete);
        return c.Execute(texte);
    };
    for (const std::string& texte : instructions) {
        const int classe = execute(texte);
        if (classe != 0) return classe;
        if (faites != nullptr) ++*faites;
    }
    if (cle.empty() || execute(cle) == 0) return 0;
    return execute(index);
}

namespace {

// The row's calls on the kept ADO connection.  ADO says no more than a
// description of a failure: one that lasted the statement's time-out is
// one, and for any other the connection is asked whether it still answers.
class LigneAdo : public ExecuteurLigne {
public:
    LigneAdo(ConnexionAdo& c, const std::string& chaine, const AvantAppel& avant)
        : c_(c), chaine_(chaine), avant_(avant) {}
    IssueAppel Execute(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        const ULONGLONG debut = GetTickCount64();
        if (c_.Execute(texte) == 0) return IssueAppel::Faite;
        const ULONGLONG delai_ms = static_cast<ULONGLONG>(Delais_Base().requete) * 1000;
        return 10 * (GetTickCount64() - debut) >= 9 * delai_ms ? IssueAppel::Incertaine : IssueAppel::Inconnue;
    }
    long Compte(const std::string& texte) override {
        Avant(GenreAppel::Requete);
        long n = -1;
        if (c_.Execute(texte, &n) != 0) return -1;
        return n > 0 ? n : 0;
    }
    bool Reprend() override {
        Avant(GenreAppel::Connexion);
        return c_.Ouvre(chaine_) == 0;
    }

private:
    void Avant(GenreAppel g) {
        if (avant_) avant_(g);
    }
    ConnexionAdo& c_;
    const std::string& chaine_;
    const AvantAppel& avant_;
};

}  // namespace

IssueInstruction Ecrit_Ligne_ADO(ConnexionAdo& c, const std::string& chaine, const std::string& ligne,
                                 const std::string& verification, const AvantAppel& avant,
                                 const std::function<bool()>& abandon) {
    if (!c.Ouverte()) return IssueInstruction::Perdue;
    LigneAdo executeur(c, chaine, avant);
    return Ecrit_Ligne_Base(executeur, ligne, verification, abandon);
}

std::string Derniere_Erreur_ADO() {
    std::lock_guard<std::mutex> v(Verrou_Erreur_Ado());
    return Erreur_Ado();
}
