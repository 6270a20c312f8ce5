-- SQLite: statements run on every connection to catalog KCommon right after it is opened (stored in
-- parcelo_session_init, one per block below; {folder} is the catalog folder). They attach the live orders
-- of QUICKWork and define the views over both catalogs as views of the connection itself, since the
-- attached catalog may be read only through views.

-- @init
ATTACH DATABASE '{folder}/QUICKWork.db' AS quickwork

-- Live and finished orders for the order state list. ReceiptTime is when the service took the order.
-- @init
CREATE TEMP VIEW MINI_GetOrderList AS
    SELECT M.ReceiptID, M.Invoice, M.FromCustName, M.FromMobilePhone, M.ToCustName, M.ToMobilePhone,
           C.TotalCost, trim(F.FromSiguName || ' ' || F.FromDongName) AS FromLocName,
           trim(L.ToSiguName || ' ' || L.ToDongName) AS ToLocName, M.OrderTime, M.OrderTime AS ReceiptTime,
           M.FromCustID, M.ToCustID, M.MiniReceiptCustID AS OrderCustID, M.FromCompanyID, M.ToCompanyID,
           M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId, M.CmpSpecToSectionId,
           M.IsCancel, 0 AS IsHistory
    FROM quickwork.ReceiptMain M
    LEFT JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    LEFT JOIN quickwork.ReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN quickwork.ReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder
    UNION ALL
    SELECT M.ReceiptID, M.Invoice, M.FromCustName, M.FromMobilePhone, M.ToCustName, M.ToMobilePhone,
           C.TotalCost, trim(F.FromSiguName || ' ' || F.FromDongName), trim(L.ToSiguName || ' ' || L.ToDongName),
           M.OrderTime, M.OrderTime, M.FromCustID, M.ToCustID, M.MiniReceiptCustID, M.FromCompanyID,
           M.ToCompanyID, M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId,
           M.CmpSpecToSectionId, M.IsCancel, 1
    FROM main.HReceiptMain M
    LEFT JOIN main.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    LEFT JOIN main.HReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN main.HReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder

-- Orders with their settlement on account, live and finished. The first leg's estimated pick-up time
-- (kept on the main row) places an order in a settlement period.
-- @init
CREATE TEMP VIEW V_CMP_CompanyAdjust AS
    SELECT M.ReceiptID, M.OrderTime, M.Invoice,
           trim(F.FromSiguName || ' ' || F.FromDongName) AS FromLocName,
           trim(L.ToSiguName || ' ' || L.ToDongName) AS ToLocName,
           M.CommentRider, M.CmpSpecFromDepartName, M.CmpSpecToDepartName, M.CmpSpecFromSectionName,
           M.CmpSpecToSectionName, C.TotalCost AS OrderTotalCost, M.FirstRsptFromTime,
           M.FromCompanyID, M.ToCompanyID, M.FromCompanyName, M.ToCompanyName,
           M.IsFromTrustPay, M.IsToTrustPay,
           M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId, M.CmpSpecToSectionId,
           M.IsCancel, 0 AS IsHistory
    FROM quickwork.ReceiptMain M
    JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    JOIN quickwork.ReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN quickwork.ReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder
    WHERE M.IsCancel = 0
    UNION ALL
    SELECT M.ReceiptID, M.OrderTime, M.Invoice,
           trim(F.FromSiguName || ' ' || F.FromDongName), trim(L.ToSiguName || ' ' || L.ToDongName),
           M.CommentRider, M.CmpSpecFromDepartName, M.CmpSpecToDepartName, M.CmpSpecFromSectionName,
           M.CmpSpecToSectionName, C.TotalCost, M.FirstRsptFromTime,
           M.FromCompanyID, M.ToCompanyID, M.FromCompanyName, M.ToCompanyName,
           M.IsFromTrustPay, M.IsToTrustPay,
           M.CmpSpecFromDepartId, M.CmpSpecToDepartId, M.CmpSpecFromSectionId, M.CmpSpecToSectionId,
           M.IsCancel, 1
    FROM main.HReceiptMain M
    JOIN main.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    JOIN main.HReceiptDetail F ON F.ReceiptID = M.ReceiptID AND F.PathOrder = 1
    LEFT JOIN main.HReceiptDetail L ON L.ReceiptID = M.ReceiptID AND L.PathOrder = M.LastPathOrder
    WHERE M.IsCancel = 0

-- What the point procedures count: the cost of every order that is not cancelled, with who entered it (mini
-- receipts) and who paid it (the sender or the receiver). The customer columns are the tables' own, so that a
-- member's orders are found through their indexes.
-- @init
CREATE TEMP VIEW parcelo_member_orders AS
    SELECT M.OrderTime, M.IsReceiptMini, M.MiniReceiptCustID, M.IsFromPayBasis, M.FromCustID, M.ToCustID,
           CASE WHEN C.FromTrustPay <> 0 OR C.ToTrustPay <> 0 THEN 1 ELSE 0 END AS IsTrust, C.TotalCost
    FROM quickwork.ReceiptMain M JOIN quickwork.ReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    WHERE M.IsCancel = 0
    UNION ALL
    SELECT M.OrderTime, M.IsReceiptMini, M.MiniReceiptCustID, M.IsFromPayBasis, M.FromCustID, M.ToCustID,
           CASE WHEN C.FromTrustPay <> 0 OR C.ToTrustPay <> 0 THEN 1 ELSE 0 END, C.TotalCost
    FROM main.HReceiptMain M JOIN main.HReceiptMainCash C ON C.ReceiptID = M.ReceiptID
    WHERE M.IsCancel = 0

-- Work tables of the procedures; a decimal column gives the cost sums the type their readers take.
-- @init
CREATE TEMP TABLE parcelo_costs (TotalCost NUMERIC, TotalCount INT)
-- @init
CREATE TEMP TABLE parcelo_found (id INTEGER)
-- @init
CREATE TEMP TABLE parcelo_history_move (ReceiptID BIGINT PRIMARY KEY, HistoryID BIGINT)
