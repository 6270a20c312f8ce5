-- The six receipt tables of an order. Written once: the live tables (catalog QUICKWork, {P} empty) and the
-- history tables of finished orders (catalog KCommon, {P} = H) have the same layout; HReceiptMain adds
-- HistoryID.

CREATE TABLE {P}ReceiptMain (
    ReceiptID {RECEIPTKEY},
    Invoice TEXT NOT NULL,
    LastPathOrder INT NOT NULL DEFAULT 0,
    IsFromPayBasis INT NOT NULL DEFAULT 1,
    IsReceiptMini INT NOT NULL DEFAULT 0,
    FromCustID INT NOT NULL DEFAULT 0,
    ToCustID INT NOT NULL DEFAULT 0,
    FromCustName TEXT NOT NULL DEFAULT '',
    ToCustName TEXT NOT NULL DEFAULT '',
    SettleCustName TEXT NOT NULL DEFAULT '',
    FromExtraAddr TEXT NOT NULL DEFAULT '',
    FromJibun_M INT NOT NULL DEFAULT 0,
    FromJibun_S INT NOT NULL DEFAULT 0,
    FromSAN INT NOT NULL DEFAULT 0,
    ToExtraAddr TEXT NOT NULL DEFAULT '',
    ToJibun_M INT NOT NULL DEFAULT 0,
    ToJibun_S INT NOT NULL DEFAULT 0,
    ToSAN INT NOT NULL DEFAULT 0,
    FromPublicPhone TEXT NOT NULL DEFAULT '',
    FromMobilePhone TEXT NOT NULL DEFAULT '',
    ToPublicPhone TEXT NOT NULL DEFAULT '',
    ToMobilePhone TEXT NOT NULL DEFAULT '',
    SettlePhone TEXT NOT NULL DEFAULT '',
    FromCompanyID INT NOT NULL DEFAULT 0,
    ToCompanyID INT NOT NULL DEFAULT 0,
    FromCompanyName TEXT NOT NULL DEFAULT '',
    ToCompanyName TEXT NOT NULL DEFAULT '',
    CmpSpecFromDepartId INT NOT NULL DEFAULT 0,
    CmpSpecFromDepartName TEXT NOT NULL DEFAULT '',
    CmpSpecFromSectionId INT NOT NULL DEFAULT 0,
    CmpSpecFromSectionName TEXT NOT NULL DEFAULT '',
    CmpSpecToDepartId INT NOT NULL DEFAULT 0,
    CmpSpecToDepartName TEXT NOT NULL DEFAULT '',
    CmpSpecToSectionId INT NOT NULL DEFAULT 0,
    CmpSpecToSectionName TEXT NOT NULL DEFAULT '',
    OrderTime TIMESTAMP NOT NULL,
    OrderClerkID INT NOT NULL DEFAULT 0,
    OrderClerkNo INT NOT NULL DEFAULT 0,
    OrderClerkName TEXT NOT NULL DEFAULT '',
    LastModifiedTime TIMESTAMP NOT NULL,
    LastModifiedClerkID INT NOT NULL DEFAULT 0,
    LastModifiedClerkNo INT NOT NULL DEFAULT 0,
    LastModifiedClerkName TEXT NOT NULL DEFAULT '',
    CommentRider TEXT NOT NULL DEFAULT '',
    CommentAgent TEXT NOT NULL DEFAULT '',
    IncludeBoxGrpID BIGINT NOT NULL DEFAULT 0,
    MiniReceiptCustID INT NOT NULL DEFAULT 0,
    ReservationPickupTime TIMESTAMP,
    ReservationPickdownTime TIMESTAMP,
    IsCancel INT NOT NULL DEFAULT 0,
    IsAccident INT NOT NULL DEFAULT 0,
    IsReceiptWeb INT NOT NULL DEFAULT 0,
    -- Kept by triggers from the first leg and the cash row, so that settlement periods of a company are
    -- found through one index.
    FirstRsptFromTime TIMESTAMP,
    IsFromTrustPay INT NOT NULL DEFAULT 0,
    IsToTrustPay INT NOT NULL DEFAULT 0{HISTORYCOLUMN}
);
CREATE INDEX IX_{P}ReceiptMain_OrderTime ON {P}ReceiptMain (OrderTime);
CREATE INDEX IX_{P}ReceiptMain_FromCompany ON {P}ReceiptMain (FromCompanyID, OrderTime);
CREATE INDEX IX_{P}ReceiptMain_ToCompany ON {P}ReceiptMain (ToCompanyID, OrderTime);
CREATE INDEX IX_{P}ReceiptMain_FromCust ON {P}ReceiptMain (FromCustID, OrderTime);
CREATE INDEX IX_{P}ReceiptMain_ToCust ON {P}ReceiptMain (ToCustID, OrderTime);
CREATE INDEX IX_{P}ReceiptMain_MiniCust ON {P}ReceiptMain (MiniReceiptCustID, OrderTime);
CREATE INDEX IX_{P}ReceiptMain_Invoice ON {P}ReceiptMain (Invoice);
CREATE INDEX IX_{P}ReceiptMain_FromCompanyPickup ON {P}ReceiptMain (FromCompanyID, FirstRsptFromTime);
CREATE INDEX IX_{P}ReceiptMain_ToCompanyPickup ON {P}ReceiptMain (ToCompanyID, FirstRsptFromTime);

CREATE TABLE {P}ReceiptMainCash (
    ReceiptID BIGINT NOT NULL PRIMARY KEY,
    FromTrustPay INT NOT NULL DEFAULT 0,
    ToTrustPay INT NOT NULL DEFAULT 0,
    FromTrustPayDate DATE,
    ToTrustPayDate DATE,
    FromOnlinePay INT NOT NULL DEFAULT 0,
    ToOnlinePay INT NOT NULL DEFAULT 0,
    FromOnlinePayName TEXT NOT NULL DEFAULT '',
    ToOnlinePayName TEXT NOT NULL DEFAULT '',
    FromOnlinePayDate DATE,
    ToOnlinePayDate DATE,
    FastExtraCost INT NOT NULL DEFAULT 0,
    TotalCost INT NOT NULL DEFAULT 0,
    NonAcceptCost INT NOT NULL DEFAULT 0,
    LastModifiedTime TIMESTAMP NOT NULL
);

CREATE TABLE {P}ReceiptDetail (
    ReceiptID BIGINT NOT NULL,
    PathOrder INT NOT NULL,
    FromDongCode TEXT NOT NULL DEFAULT '0',
    ToDongCode TEXT NOT NULL DEFAULT '0',
    FromSiDoName TEXT NOT NULL DEFAULT '',
    FromSiguName TEXT NOT NULL DEFAULT '',
    FromDongName TEXT NOT NULL DEFAULT '',
    ToSiDoName TEXT NOT NULL DEFAULT '',
    ToSiguName TEXT NOT NULL DEFAULT '',
    ToDongName TEXT NOT NULL DEFAULT '',
    FromAgentCode INT NOT NULL DEFAULT 0,
    ToAgentCode INT NOT NULL DEFAULT 0,
    FromAgentName TEXT NOT NULL DEFAULT '',
    ToAgentName TEXT NOT NULL DEFAULT '',
    FromAgentType INT NOT NULL DEFAULT 3,
    ToAgentType INT NOT NULL DEFAULT 3,
    RsptFromTime TIMESTAMP,
    RsptToTime TIMESTAMP,
    ReceiptTime TIMESTAMP,
    RealFromTime TIMESTAMP,
    RealToTime TIMESTAMP,
    HandoverTime TIMESTAMP,
    ReceiptClerkID INT NOT NULL DEFAULT 0,
    HandoverClerkID INT NOT NULL DEFAULT 0,
    LastModifiedTime TIMESTAMP NOT NULL,
    PRIMARY KEY (ReceiptID, PathOrder)
);
CREATE INDEX IX_{P}ReceiptDetail_FirstPickup ON {P}ReceiptDetail (PathOrder, RsptFromTime);

CREATE TABLE {P}ReceiptDetailCash (
    ReceiptID BIGINT NOT NULL,
    PathOrder INT NOT NULL,
    FromCash INT NOT NULL DEFAULT 0,
    FromCard INT NOT NULL DEFAULT 0,
    ToCash INT NOT NULL DEFAULT 0,
    ToCard INT NOT NULL DEFAULT 0,
    BaseCost INT NOT NULL DEFAULT 0,
    ExtraCost INT NOT NULL DEFAULT 0,
    DiscountCost INT NOT NULL DEFAULT 0,
    IsGoodExtra INT NOT NULL DEFAULT 0,
    IsNightExtra INT NOT NULL DEFAULT 0,
    IsFastExtra INT NOT NULL DEFAULT 0,
    IsCmpGoodDiscount INT NOT NULL DEFAULT 0,
    IsPathDiscount INT NOT NULL DEFAULT 0,
    IsQuickLevelDiscount INT NOT NULL DEFAULT 0,
    PaymentType INT NOT NULL DEFAULT 0,
    LastModifiedTime TIMESTAMP NOT NULL,
    PRIMARY KEY (ReceiptID, PathOrder)
);

CREATE TABLE {P}ReceiptDispatch (
    ReceiptID BIGINT NOT NULL,
    PathOrder INT NOT NULL,
    FromLon DOUBLE PRECISION NOT NULL DEFAULT 0,
    FromLat DOUBLE PRECISION NOT NULL DEFAULT 0,
    ToLon DOUBLE PRECISION NOT NULL DEFAULT 0,
    ToLat DOUBLE PRECISION NOT NULL DEFAULT 0,
    Distance DOUBLE PRECISION NOT NULL DEFAULT 0,
    IsAutoDispatch INT NOT NULL DEFAULT 0,
    RsptTransCarType INT NOT NULL DEFAULT 1,
    nAcceptRiderNo INT NOT NULL DEFAULT 0, -- set by the dispatch desk when a rider takes the leg
    AcceptTime TIMESTAMP,
    LastModifiedTime TIMESTAMP NOT NULL,
    PRIMARY KEY (ReceiptID, PathOrder)
);

CREATE TABLE {P}Package (
    ReceiptID BIGINT NOT NULL PRIMARY KEY,
    GoodCode INT NOT NULL DEFAULT 0,
    GoodCount INT NOT NULL DEFAULT 0,
    Price INT NOT NULL DEFAULT 0,
    Weight INT NOT NULL DEFAULT 0,
    Width INT NOT NULL DEFAULT 0,
    Height INT NOT NULL DEFAULT 0,
    Depth INT NOT NULL DEFAULT 0,
    IsValuable INT NOT NULL DEFAULT 0,
    IsRuin INT NOT NULL DEFAULT 0,
    IsDecay INT NOT NULL DEFAULT 0,
    GoodName TEXT NOT NULL DEFAULT '',
    CmpGoodCodeA INT NOT NULL DEFAULT 0,
    CmpGoodNameA TEXT NOT NULL DEFAULT '',
    CmpGoodSizeA INT NOT NULL DEFAULT 0,
    CmpGoodCodeB INT NOT NULL DEFAULT 0,
    CmpGoodNameB TEXT NOT NULL DEFAULT '',
    CmpGoodSizeB INT NOT NULL DEFAULT 0,
    LastModifiedTime TIMESTAMP NOT NULL
);
