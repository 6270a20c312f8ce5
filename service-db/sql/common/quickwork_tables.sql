-- Catalog QUICKWork: neighbourhoods, timetables, fare tables and the live orders.
-- Written once for both engines. {ID} is an integer key the database assigns.

CREATE TABLE SiDo (
    DongCode TEXT NOT NULL PRIMARY KEY,
    SiDo TEXT NOT NULL
);

CREATE TABLE SiGu (
    DongCode TEXT NOT NULL PRIMARY KEY, -- district-level code: five digits and 00000
    SiDo TEXT NOT NULL,
    SiGu TEXT NOT NULL,
    RegionCode TEXT NOT NULL            -- three letters, used in invoice numbers
);

CREATE TABLE Dong (
    DongCode TEXT NOT NULL PRIMARY KEY,
    Sido TEXT NOT NULL,
    Sigu TEXT,
    DongName TEXT,                      -- NULL or blank on province and district rows
    LON DOUBLE PRECISION NOT NULL DEFAULT 0,
    LAT DOUBLE PRECISION NOT NULL DEFAULT 0
);
CREATE INDEX IX_Dong_Names ON Dong (Sido, Sigu, DongName);

CREATE TABLE JIBUN (
    B_CODE TEXT NOT NULL,
    SAN TEXT NOT NULL,                  -- '1' ordinary lot, '2' mountain lot
    JIBUN_M INT NOT NULL,
    JIBUN_S INT NOT NULL,
    LON DOUBLE PRECISION NOT NULL,
    LAT DOUBLE PRECISION NOT NULL,
    PRIMARY KEY (B_CODE, SAN, JIBUN_M, JIBUN_S)
);

CREATE TABLE QTransRegion (
    SID {ID},
    AgentCode INT NOT NULL,
    DongCode TEXT NOT NULL              -- district-level code
);
CREATE INDEX IX_QTransRegion_Dong ON QTransRegion (DongCode, SID);

-- Pairs of areas between which only a direct quick run is offered. A prefix of a dong code matches every
-- neighbourhood below it.
CREATE TABLE QuickSingleOnlyPath (
    SID {ID},
    FromDongPrefix TEXT NOT NULL,
    ToDongPrefix TEXT NOT NULL
);

CREATE TABLE QTimeTable (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    FromTime TIME NOT NULL,
    ToTime TIME NOT NULL,
    Monday INT NOT NULL DEFAULT 1,
    Tuesday INT NOT NULL DEFAULT 1,
    Wednesday INT NOT NULL DEFAULT 1,
    Thursday INT NOT NULL DEFAULT 1,
    Friday INT NOT NULL DEFAULT 1,
    Saturday INT NOT NULL DEFAULT 1,
    Sunday INT NOT NULL DEFAULT 1,
    IsFast INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_QTimeTable_Pair ON QTimeTable (FromAgentCode, ToAgentCode, FromTime);

CREATE TABLE TTimeTable (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    FromTime TIME NOT NULL,
    ToTime TIME NOT NULL,
    Monday INT NOT NULL DEFAULT 1,
    Tuesday INT NOT NULL DEFAULT 1,
    Wednesday INT NOT NULL DEFAULT 1,
    Thursday INT NOT NULL DEFAULT 1,
    Friday INT NOT NULL DEFAULT 1,
    Saturday INT NOT NULL DEFAULT 1,
    Sunday INT NOT NULL DEFAULT 1,
    IsFast INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_TTimeTable_Pair ON TTimeTable (FromAgentCode, ToAgentCode, FromTime);

CREATE TABLE BTimeTable (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    FromTime TIME NOT NULL,
    ToTime TIME NOT NULL,
    Monday INT NOT NULL DEFAULT 1,
    Tuesday INT NOT NULL DEFAULT 1,
    Wednesday INT NOT NULL DEFAULT 1,
    Thursday INT NOT NULL DEFAULT 1,
    Friday INT NOT NULL DEFAULT 1,
    Saturday INT NOT NULL DEFAULT 1,
    Sunday INT NOT NULL DEFAULT 1,
    IsFast INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_BTimeTable_Pair ON BTimeTable (FromAgentCode, ToAgentCode, FromTime);

-- Quick base fare by distance bands, grouped by the first two digits of the origin's dong code ("0": all).
CREATE TABLE QBaseCost (
    SID {ID},
    DongCode TEXT NOT NULL,
    StartDist DOUBLE PRECISION NOT NULL,
    EndDist DOUBLE PRECISION NOT NULL,
    CostDist DOUBLE PRECISION NOT NULL,
    InCityCost INT NOT NULL,
    OutCityCost INT NOT NULL
);

CREATE TABLE TBaseCost (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    Cost INT NOT NULL,
    UNIQUE (FromAgentCode, ToAgentCode)
);

CREATE TABLE BBaseCost (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL,
    Cost INT NOT NULL,
    UNIQUE (FromAgentCode, ToAgentCode)
);

CREATE TABLE QGoodExtraCost (
    SID {ID},
    MinTopLine INT NOT NULL DEFAULT 0,
    MaxTopLine INT NOT NULL DEFAULT 0,
    MinSumLine INT NOT NULL DEFAULT 0,
    MaxSumLine INT NOT NULL DEFAULT 0,
    MinWeight INT NOT NULL DEFAULT 0,
    MaxWeight INT NOT NULL DEFAULT 0,
    ExtraRate INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);
CREATE TABLE TGoodExtraCost (
    SID {ID},
    MinTopLine INT NOT NULL DEFAULT 0,
    MaxTopLine INT NOT NULL DEFAULT 0,
    MinSumLine INT NOT NULL DEFAULT 0,
    MaxSumLine INT NOT NULL DEFAULT 0,
    MinWeight INT NOT NULL DEFAULT 0,
    MaxWeight INT NOT NULL DEFAULT 0,
    ExtraRate INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);
CREATE TABLE BGoodExtraCost (
    SID {ID},
    MinTopLine INT NOT NULL DEFAULT 0,
    MaxTopLine INT NOT NULL DEFAULT 0,
    MinSumLine INT NOT NULL DEFAULT 0,
    MaxSumLine INT NOT NULL DEFAULT 0,
    MinWeight INT NOT NULL DEFAULT 0,
    MaxWeight INT NOT NULL DEFAULT 0,
    ExtraRate INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);

CREATE TABLE QGoodPriceExtraCost (
    SID {ID},
    MinPrice INT NOT NULL DEFAULT 0,
    MaxPrice INT NOT NULL DEFAULT 0,
    ExtraRate INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);
CREATE TABLE TGoodPriceExtraCost (
    SID {ID},
    MinPrice INT NOT NULL DEFAULT 0,
    MaxPrice INT NOT NULL DEFAULT 0,
    ExtraRate INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);
CREATE TABLE BGoodPriceExtraCost (
    SID {ID},
    MinPrice INT NOT NULL DEFAULT 0,
    MaxPrice INT NOT NULL DEFAULT 0,
    ExtraRate INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);

CREATE TABLE QNightExtraCost (
    SID {ID},
    DongCode TEXT NOT NULL,
    MinTime TIME NOT NULL,
    MaxTime TIME NOT NULL,
    DayType INT NOT NULL,
    ExtraRate NUMERIC(9, 3) NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);
CREATE TABLE TNightExtraCost (
    SID {ID},
    MinTime TIME NOT NULL,
    MaxTime TIME NOT NULL,
    DayType INT NOT NULL,
    ExtraRate NUMERIC(9, 3) NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);
CREATE TABLE BNightExtraCost (
    SID {ID},
    MinTime TIME NOT NULL,
    MaxTime TIME NOT NULL,
    DayType INT NOT NULL,
    ExtraRate NUMERIC(9, 3) NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0
);

CREATE TABLE TNightExtraPath (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL
);
CREATE TABLE BNightExtraPath (
    SID {ID},
    FromAgentCode INT NOT NULL,
    ToAgentCode INT NOT NULL
);

CREATE TABLE QEtcExtraCost (
    CFGCode INT NOT NULL PRIMARY KEY,
    Value INT NOT NULL,
    Description TEXT
);

CREATE TABLE QLevelDiscountCost (
    SID {ID},
    QLevel INT NOT NULL,
    MinCost INT NOT NULL,
    MaxCost INT NOT NULL,
    DiscountCost INT NOT NULL
);
CREATE INDEX IX_QLevelDiscountCost_Level ON QLevelDiscountCost (QLevel, MinCost);

CREATE TABLE Good (
    GoodCode INT NOT NULL PRIMARY KEY,
    GoodName TEXT NOT NULL,
    GoodType INT NOT NULL,
    ShortCode TEXT NOT NULL
);

-- Contract fares of a company between two areas (a neighbourhood or a whole district at either end).
CREATE TABLE CompanyFixedQBaseCost (
    SID {ID},
    CompanyID INT NOT NULL,
    FromDongCode TEXT NOT NULL,
    ToDongCode TEXT NOT NULL,
    FromAgentCode INT NOT NULL DEFAULT 0,
    ToAgentCode INT NOT NULL DEFAULT 0,
    CarType INT NOT NULL,
    QuickCost INT NOT NULL
);
CREATE INDEX IX_CompanyFixedQBaseCost ON CompanyFixedQBaseCost (CompanyID, CarType);

-- Fixed fares that apply to every customer between two areas.
CREATE TABLE CustomerFixedQBaseCost (
    SID {ID},
    FromDongCode TEXT NOT NULL,
    ToDongCode TEXT NOT NULL,
    FromAgentCode INT NOT NULL DEFAULT 0,
    ToAgentCode INT NOT NULL DEFAULT 0,
    CarType INT NOT NULL,
    QuickCost INT NOT NULL
);
CREATE INDEX IX_CustomerFixedQBaseCost ON CustomerFixedQBaseCost (CarType, FromDongCode);

-- The next invoice number per code pair and day.
CREATE TABLE InvoiceSequence (
    FromCode TEXT NOT NULL,
    ToCode TEXT NOT NULL,
    SeqDate DATE NOT NULL,
    SeqNo INT NOT NULL,
    PRIMARY KEY (FromCode, ToCode, SeqDate)
);

-- Orders whose main row a customer changed; the dispatch desk works through them.
CREATE TABLE ReceiptModifyLog (
    SID {ID},
    ReceiptID BIGINT NOT NULL,
    ModifyTime TIMESTAMP NOT NULL,
    IsChecked INT NOT NULL DEFAULT 0
);
CREATE INDEX IX_ReceiptModifyLog_Receipt ON ReceiptModifyLog (ReceiptID);
