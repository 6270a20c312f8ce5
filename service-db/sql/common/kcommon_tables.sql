-- Catalog KCommon: customers, companies, centres, configuration, points and the history of finished orders
-- (the H receipt tables, made from the receipt table definitions).

CREATE TABLE CompanyGroup (
    CmpGrpID {ID},
    CmpGrpName TEXT NOT NULL
);

CREATE TABLE Company (
    SID {ID},
    CompName TEXT NOT NULL,
    Description TEXT NOT NULL DEFAULT '',
    RegistDate TIMESTAMP,
    AgentType INT NOT NULL DEFAULT 0,
    PermitNo TEXT NOT NULL DEFAULT '',
    CmpGrpID INT NOT NULL,
    IsLaterPay INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_Company_Group ON Company (CmpGrpID, CompName);

CREATE TABLE CompanyVAT (
    SID {ID},
    CompSID INT NOT NULL UNIQUE,
    IncludeVAT INT NOT NULL DEFAULT 0
);

CREATE TABLE Customer (
    CustID {ID},
    CustName TEXT NOT NULL DEFAULT '',
    CompanySID INT NOT NULL DEFAULT 0,
    QuickDiscountLevel INT NOT NULL DEFAULT 0,
    QDiscountRate INT NOT NULL DEFAULT 0,
    KDiscountRate INT NOT NULL DEFAULT 0,
    BDiscountRate INT NOT NULL DEFAULT 0,
    MiniID TEXT UNIQUE,                -- sign-in identifier of a private customer
    MiniPWSalt TEXT,
    MiniPWHash TEXT,                   -- bcrypt ("$2a$"), or the older parcelo_hash(salt, password)
    AccountPoint INT NOT NULL DEFAULT 0 CHECK (AccountPoint >= 0), -- payouts set points aside, never below 0
    RegistDate TIMESTAMP
);
CREATE INDEX IX_Customer_Name ON Customer (CustName);
CREATE INDEX IX_Customer_Company ON Customer (CompanySID);

CREATE TABLE MobilePhone (
    SID {ID},
    CustSID INT NOT NULL,
    MobileNo TEXT NOT NULL UNIQUE
);
CREATE INDEX IX_MobilePhone_Cust ON MobilePhone (CustSID);

CREATE TABLE PublicPhone (
    SID {ID},
    CustSID INT NOT NULL DEFAULT 0,
    CmpSID INT NOT NULL DEFAULT 0,
    PhoneNo TEXT NOT NULL UNIQUE,
    LastReferenceTime TIMESTAMP
);
CREATE INDEX IX_PublicPhone_Cust ON PublicPhone (CustSID, LastReferenceTime);
CREATE INDEX IX_PublicPhone_Company ON PublicPhone (CmpSID, LastReferenceTime);

-- Sign-ins of company members.
CREATE TABLE CMP_User (
    UserID {ID},
    CompanyID INT NOT NULL,
    CustomerID INT NOT NULL,
    LoginID TEXT NOT NULL UNIQUE,
    PWSalt TEXT NOT NULL,
    PWHash TEXT NOT NULL,
    AuthID INT NOT NULL DEFAULT 1,
    IsValid INT NOT NULL DEFAULT 1,
    RegistDate TIMESTAMP
);
CREATE INDEX IX_CMP_User_Company ON CMP_User (CompanyID);

-- Failed sign-ins of the last 15 minutes per kind (0 private customer, 1 company member) and identifier,
-- and the identifiers held shut for 15 minutes after ten of them.
CREATE TABLE SignInFailure (
    LoginKind INT NOT NULL,
    LoginID TEXT NOT NULL,
    FailTime TIMESTAMP NOT NULL
);
CREATE INDEX IX_SignInFailure_ID ON SignInFailure (LoginKind, LoginID, FailTime);
CREATE TABLE SignInLock (
    LoginKind INT NOT NULL,
    LoginID TEXT NOT NULL,
    LockedUntil TIMESTAMP NOT NULL,
    PRIMARY KEY (LoginKind, LoginID)
);

-- Departments and sections. A removed one is kept (IsRemoved 1) so that its name can be taken back.
CREATE TABLE CMP_Department (
    DepartmentID {ID},
    CompanyID INT NOT NULL,
    DepartmentName TEXT NOT NULL,
    IsRemoved INT NOT NULL DEFAULT 0,
    RegistDate TIMESTAMP,
    RemovedDate TIMESTAMP
);
CREATE INDEX IX_CMP_Department_Company ON CMP_Department (CompanyID, IsRemoved, DepartmentName);
CREATE UNIQUE INDEX UX_CMP_Department_CurrentName ON CMP_Department (CompanyID, DepartmentName) WHERE IsRemoved = 0;

CREATE TABLE CMP_Section (
    SectionID {ID},
    DepartmentID INT NOT NULL,
    SectionName TEXT NOT NULL,
    IsRemoved INT NOT NULL DEFAULT 0,
    RegistDate TIMESTAMP,
    RemovedDate TIMESTAMP
);
CREATE INDEX IX_CMP_Section_Department ON CMP_Section (DepartmentID, IsRemoved, SectionName);
CREATE UNIQUE INDEX UX_CMP_Section_CurrentName ON CMP_Section (DepartmentID, SectionName) WHERE IsRemoved = 0;

CREATE TABLE CMP_FavoriteAddr (
    UniqueID {ID},
    CompanyID INT NOT NULL,
    Alias TEXT NOT NULL DEFAULT '',
    DCode TEXT NOT NULL,
    SDName TEXT NOT NULL DEFAULT '',
    SGName TEXT NOT NULL DEFAULT '',
    DName TEXT NOT NULL DEFAULT '',
    JibunM INT NOT NULL DEFAULT 0,
    JibunS INT NOT NULL DEFAULT 0,
    SAN INT NOT NULL DEFAULT 0,
    ExtraAddr TEXT NOT NULL DEFAULT '',
    LON DOUBLE PRECISION NOT NULL DEFAULT 0,
    LAT DOUBLE PRECISION NOT NULL DEFAULT 0,
    IsRemoved INT NOT NULL DEFAULT 0,
    RegistDate TIMESTAMP
);
CREATE INDEX IX_CMP_FavoriteAddr_Company ON CMP_FavoriteAddr (CompanyID);

CREATE TABLE MN_CustFavoriteAddr (
    UniqueID {ID},
    CustID INT NOT NULL,
    Alias TEXT NOT NULL DEFAULT '',
    DCode TEXT NOT NULL,
    SDName TEXT NOT NULL DEFAULT '',
    SGName TEXT NOT NULL DEFAULT '',
    DName TEXT NOT NULL DEFAULT '',
    JibunM INT NOT NULL DEFAULT 0,
    JibunS INT NOT NULL DEFAULT 0,
    SAN INT NOT NULL DEFAULT 0,
    ExtraAddr TEXT NOT NULL DEFAULT '',
    LON DOUBLE PRECISION NOT NULL DEFAULT 0,
    LAT DOUBLE PRECISION NOT NULL DEFAULT 0,
    IsRemoved INT NOT NULL DEFAULT 0,
    RegistDate TIMESTAMP
);
CREATE INDEX IX_MN_CustFavoriteAddr_Cust ON MN_CustFavoriteAddr (CustID);

-- Destinations a sending customer has used, with how often.
CREATE TABLE FavoriteCustomerAddr (
    SID {BIGID},
    FromCustID INT NOT NULL,
    ToCustID INT NOT NULL DEFAULT 0,
    ToCustName TEXT NOT NULL DEFAULT '',
    DongCode TEXT NOT NULL,
    DongName TEXT NOT NULL DEFAULT '',
    SidoName TEXT NOT NULL DEFAULT '',
    SiguName TEXT NOT NULL DEFAULT '',
    Jibun_M INT NOT NULL DEFAULT 0,
    Jibun_S INT NOT NULL DEFAULT 0,
    IsSAN INT NOT NULL DEFAULT 0,
    ExtraAddr TEXT NOT NULL DEFAULT '',
    LON DOUBLE PRECISION NOT NULL DEFAULT 0,
    LAT DOUBLE PRECISION NOT NULL DEFAULT 0,
    RefCount INT NOT NULL DEFAULT 0,
    LastReferencedTime TIMESTAMP
);
CREATE INDEX IX_FavoriteCustomerAddr_Cust ON FavoriteCustomerAddr (FromCustID, ToCustID);

CREATE TABLE Clerk (
    SID {ID},
    ClerkNo INT NOT NULL,
    ClerkName_K TEXT NOT NULL
);

CREATE TABLE Agent (
    AgentCode INT NOT NULL PRIMARY KEY,
    Name TEXT NOT NULL,
    Type INT NOT NULL,                 -- 0 quick centre, 1 train station centre, 2 bus terminal centre
    PhoneNo TEXT NOT NULL DEFAULT '',
    ShortCode TEXT NOT NULL DEFAULT '',
    DongCode TEXT NOT NULL DEFAULT '0',
    Address TEXT NOT NULL DEFAULT '',
    LON DOUBLE PRECISION NOT NULL DEFAULT 0,
    LAT DOUBLE PRECISION NOT NULL DEFAULT 0,
    UseYN INT NOT NULL DEFAULT 1
);

CREATE TABLE AgentRunTime (
    AgentCode INT NOT NULL,
    DayType INT NOT NULL,
    AgentStartTime TIME,
    AgentEndTime TIME,
    QuickStartTime TIME,
    QuickEndTime TIME,
    PRIMARY KEY (AgentCode, DayType)
);

-- Station paths: the chain of centres of a long-distance run, from Loc1 to the last non-zero Loc.
CREATE TABLE KTXPath (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    Loc1 INT NOT NULL DEFAULT 0,
    Loc2 INT NOT NULL DEFAULT 0,
    Loc3 INT NOT NULL DEFAULT 0,
    Loc4 INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_KTXPath_Pair ON KTXPath (FromAgentCode, ToAgentCode);

CREATE TABLE BusPath (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    Loc1 INT NOT NULL DEFAULT 0,
    Loc2 INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_BusPath_Pair ON BusPath (FromAgentCode, ToAgentCode);

CREATE TABLE TransCarType (
    CarTypeID INT NOT NULL PRIMARY KEY,
    CarTypeName TEXT NOT NULL
);

CREATE TABLE Holiday (
    SID {ID},
    Holiday DATE NOT NULL UNIQUE,
    Description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE CCM_BankCode (
    BankCode INT NOT NULL PRIMARY KEY,
    BankName TEXT NOT NULL
);

-- Fare settings; some are fractional (kilometres, percentages), so the value is a decimal.
CREATE TABLE CostConfig (
    CFGCode INT NOT NULL PRIMARY KEY,
    Value NUMERIC(12, 3) NOT NULL,
    Description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE TransTimeConfig (
    CFGCode INT NOT NULL PRIMARY KEY,
    Value INT NOT NULL,
    Description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE AuthConfig (
    CFGCode INT NOT NULL PRIMARY KEY,
    Value INT NOT NULL,
    Description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE QuickRunTime (
    DayType INT NOT NULL PRIMARY KEY,
    StartTime TIME NOT NULL,
    EndTime TIME NOT NULL
);

CREATE TABLE CompanyDiscountItem (
    SID {ID},
    CompSID INT NOT NULL,
    ProductName TEXT NOT NULL DEFAULT '',
    QuickRate NUMERIC(9, 3) NOT NULL DEFAULT 0,
    QuickCost INT NOT NULL DEFAULT 0,
    KTXRate NUMERIC(9, 3) NOT NULL DEFAULT 0,
    KTXCost INT NOT NULL DEFAULT 0,
    BUSRate NUMERIC(9, 3) NOT NULL DEFAULT 0,
    BUSCost INT NOT NULL DEFAULT 0
);

-- The last quick base fare charged for a route, per customer (CustID 0 is not stored).
CREATE TABLE CustQHistoryBaseCost (
    SID {ID},
    CustID INT NOT NULL,
    FromDongCode TEXT NOT NULL,
    ToDongCode TEXT NOT NULL,
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    CarType INT NOT NULL,
    QBaseCost INT NOT NULL,
    LastTime TIMESTAMP NOT NULL,
    UNIQUE (CustID, FromDongCode, ToDongCode, FromAgentCode, ToAgentCode, CarType)
);
CREATE INDEX IX_CustQHistoryBaseCost_Route ON CustQHistoryBaseCost (FromDongCode, ToDongCode, CarType, LastTime);

-- Referral tree: who brought in whom (PCustID 0 for a member without referrer).
CREATE TABLE CCM_CustLink (
    CCustID INT NOT NULL PRIMARY KEY,
    PCustID INT NOT NULL DEFAULT 0,
    RegistDate TIMESTAMP NOT NULL
);
CREATE INDEX IX_CCM_CustLink_Parent ON CCM_CustLink (PCustID);

CREATE TABLE CCM_CommissionBasisOwn (
    Code INT NOT NULL PRIMARY KEY,
    Value DOUBLE PRECISION NOT NULL,
    Description TEXT NOT NULL DEFAULT ''
);

CREATE TABLE CCM_CommissionBasis (
    Level INT NOT NULL PRIMARY KEY,
    Value DOUBLE PRECISION NOT NULL
);

CREATE TABLE CCM_PayState (
    PayState INT NOT NULL PRIMARY KEY,
    PayStateName TEXT NOT NULL
);

CREATE TABLE CCM_PayType (
    PayType INT NOT NULL PRIMARY KEY,
    PayTypeName TEXT NOT NULL
);

CREATE TABLE CCM_PayRequest (
    RequestID {BIGID},
    RequestCustID INT NOT NULL,
    RequestCustName TEXT NOT NULL DEFAULT '',
    RequestCustMiniID TEXT NOT NULL DEFAULT '',
    RequestTime TIMESTAMP NOT NULL,
    IsRequestCancel INT NOT NULL DEFAULT 0,
    RequestCancel TIMESTAMP,
    IsPayed INT NOT NULL DEFAULT 0,
    PayClerkNo INT NOT NULL DEFAULT 0,
    PayClerkName TEXT NOT NULL DEFAULT '',
    PayTime TIMESTAMP,
    IsDenied INT NOT NULL DEFAULT 0,
    DenyTime TIMESTAMP,
    DenyDesc TEXT NOT NULL DEFAULT '',
    PayState INT NOT NULL DEFAULT 0,  -- 0 requested, 1 being processed, 2 paid, 3 cancelled
    PayType INT NOT NULL,             -- 0 bank account, 1 Cyworld
    PayPoint INT NOT NULL,
    BankCode INT NOT NULL DEFAULT 0,
    BankAccountNo TEXT NOT NULL DEFAULT '',
    BankAccountName TEXT NOT NULL DEFAULT '',
    PayLinkID1 TEXT NOT NULL DEFAULT ''
);
CREATE INDEX IX_CCM_PayRequest_Cust ON CCM_PayRequest (RequestCustID, RequestTime);
