-- SQLite: what catalog QUICKWork adds to the shared table definitions: key assignment, the guard table and
-- the procedures. A procedure is a block from "-- @procedure Name @param, ..." to "-- @end"; its body is
-- stored in parcelo_procedure and run by the provider with the arguments bound to the @names.

CREATE TABLE parcelo_procedure (name TEXT PRIMARY KEY, params TEXT NOT NULL, body TEXT NOT NULL);

-- Keys that must be 64-bit: a row gets the next value of its sequence after it is inserted without one.
CREATE TABLE parcelo_sequence (name TEXT PRIMARY KEY, value BIGINT NOT NULL);
INSERT INTO parcelo_sequence (name, value) VALUES ('ReceiptID', 0);

CREATE TRIGGER ReceiptMain_AssignID AFTER INSERT ON ReceiptMain WHEN NEW.ReceiptID IS NULL
BEGIN
    UPDATE parcelo_sequence SET value = value + 1 WHERE name = 'ReceiptID';
    UPDATE ReceiptMain SET ReceiptID = (SELECT value FROM parcelo_sequence WHERE name = 'ReceiptID')
    WHERE rowid = NEW.rowid;
END;
CREATE TRIGGER ReceiptMain_KeepSequence AFTER INSERT ON ReceiptMain WHEN NEW.ReceiptID IS NOT NULL
BEGIN
    UPDATE parcelo_sequence SET value = NEW.ReceiptID WHERE name = 'ReceiptID' AND value < NEW.ReceiptID;
END;

-- A procedure fails by writing a reason here: the check rejects it and the call is rolled back.
CREATE TABLE parcelo_guard (reason TEXT CHECK (reason IS NULL));

-- @procedure IsQuickSingleOnlyPath @FromDong, @ToDong
SELECT CAST(CASE
    WHEN length(trim(@FromDong)) >= 2 AND substr(trim(@FromDong), 1, 2) = substr(trim(@ToDong), 1, 2) THEN 1
    WHEN EXISTS (SELECT 1 FROM QuickSingleOnlyPath Q
                 WHERE (trim(@FromDong) LIKE Q.FromDongPrefix || '%' AND trim(@ToDong) LIKE Q.ToDongPrefix || '%')
                    OR (trim(@ToDong) LIKE Q.FromDongPrefix || '%' AND trim(@FromDong) LIKE Q.ToDongPrefix || '%'))
        THEN 1
    ELSE 0 END AS INT) AS IsQuickOnlyPath
-- @end

-- @procedure GetCompanyFixedQBaseCost @CompanyID, @FromDong, @ToDong, @FromCode, @ToCode, @CarType
WITH K (a, ad, b, bd) AS (
    SELECT trim(@FromDong), substr(trim(@FromDong), 1, 5) || '00000', trim(@ToDong),
           substr(trim(@ToDong), 1, 5) || '00000')
SELECT F.QuickCost FROM CompanyFixedQBaseCost F, K
WHERE F.CompanyID = @CompanyID AND F.CarType = @CarType
  AND ((F.FromDongCode IN (K.a, K.ad) AND F.ToDongCode IN (K.b, K.bd)
        AND F.FromAgentCode IN (0, @FromCode) AND F.ToAgentCode IN (0, @ToCode))
    OR (F.FromDongCode IN (K.b, K.bd) AND F.ToDongCode IN (K.a, K.ad)
        AND F.FromAgentCode IN (0, @ToCode) AND F.ToAgentCode IN (0, @FromCode)))
ORDER BY (F.FromDongCode IN (K.a, K.b)) + (F.ToDongCode IN (K.a, K.b)) DESC,
         (CASE WHEN F.FromDongCode IN (K.a, K.ad) THEN 0 ELSE 1 END), F.SID
LIMIT 1
-- @end

-- @procedure GetCustomerFixedQBaseCost @FromDong, @ToDong, @FromCode, @ToCode, @CarType
WITH K (a, ad, b, bd) AS (
    SELECT trim(@FromDong), substr(trim(@FromDong), 1, 5) || '00000', trim(@ToDong),
           substr(trim(@ToDong), 1, 5) || '00000')
SELECT F.QuickCost FROM CustomerFixedQBaseCost F, K
WHERE F.CarType = @CarType
  AND ((F.FromDongCode IN (K.a, K.ad) AND F.ToDongCode IN (K.b, K.bd)
        AND F.FromAgentCode IN (0, @FromCode) AND F.ToAgentCode IN (0, @ToCode))
    OR (F.FromDongCode IN (K.b, K.bd) AND F.ToDongCode IN (K.a, K.ad)
        AND F.FromAgentCode IN (0, @ToCode) AND F.ToAgentCode IN (0, @FromCode)))
ORDER BY (F.FromDongCode IN (K.a, K.b)) + (F.ToDongCode IN (K.a, K.b)) DESC,
         (CASE WHEN F.FromDongCode IN (K.a, K.ad) THEN 0 ELSE 1 END), F.SID
LIMIT 1
-- @end

-- The next number for a code pair and day. Writers are serialised by the database, so two callers never
-- receive the same number. An impossible date or a code that is not three characters gives 0.
-- @procedure CreateNewInvoice @Year, @Month, @Day, @FromCode, @ToCode
INSERT INTO InvoiceSequence (FromCode, ToCode, SeqDate, SeqNo)
SELECT @FromCode, @ToCode, printf('%04d-%02d-%02d', @Year, @Month, @Day), 1
WHERE @Year BETWEEN 1 AND 9999 AND @Month BETWEEN 1 AND 12 AND @Day BETWEEN 1 AND 31
  AND date(printf('%04d-%02d-%02d', @Year, @Month, @Day), '+0 days') = printf('%04d-%02d-%02d', @Year, @Month, @Day)
  AND length(@FromCode) = 3 AND length(@ToCode) = 3
ON CONFLICT (FromCode, ToCode, SeqDate) DO UPDATE SET SeqNo = SeqNo + 1;
SELECT CAST(CASE WHEN changes() = 0 THEN 0
            ELSE coalesce((SELECT SeqNo FROM InvoiceSequence
                           WHERE FromCode = @FromCode AND ToCode = @ToCode
                             AND SeqDate = printf('%04d-%02d-%02d', @Year, @Month, @Day)), 0) END AS INT) AS SeqNo
-- @end

-- @procedure OrderAddToModify @ReceiptID
INSERT INTO ReceiptModifyLog (ReceiptID, ModifyTime) VALUES (@ReceiptID, datetime('now', '+9 hours'))
-- @end

-- @procedure GetQuickTransferringRiderNo @ReceiptID, @PathOrder
SELECT CAST(coalesce((SELECT nAcceptRiderNo FROM ReceiptDispatch
                      WHERE ReceiptID = @ReceiptID AND PathOrder = @PathOrder), 0) AS INT) AS RiderNo
-- @end
