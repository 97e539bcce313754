// "Activity History": the audit trail of sign-ins, setting changes and
// booking deletions, newest first, with filters and repeats folded. Reads only.

import { useQuery } from "@tanstack/react-query";
import { Calendar, ChevronDown, ChevronUp, Filter, Gift, Percent, Search, X } from "lucide-react";
import { Fragment, useCallback, useMemo, useState } from "react";
import { queryKeys } from "@/data/queryKeys";
import type { ActivityLog } from "@/data/records";
import { storage } from "@/data/storage";
import { useReadFailureToast } from "@/shared/useReadFailureToast";
import { Badge } from "@/ui/badge";
import { Button } from "@/ui/button";
import { Card, CardContent, CardDescription, CardHeader, CardTitle } from "@/ui/card";
import { Input } from "@/ui/input";
import { mergeClassNames } from "@/ui/merge-class-names";
import { HEADER_ROW_PLACE, tableRowCount, tableRowPlace } from "@/ui/row-places";
import { Select, SelectContent, SelectItem, SelectTrigger, SelectValue } from "@/ui/select";
import { Table, TableBody, TableCell, TableHead, TableHeader, TableRow } from "@/ui/table";
import { useVirtualRows } from "@/ui/virtual-rows";
import {
  anyFilterSet,
  filterChoices,
  formatLogTime,
  listedEntries,
  LONG_DETAILS,
  NO_FILTERS,
  offerChips,
  type ActivityFilters,
} from "./activityLogView";

const EMPTY: ActivityLog[] = [];

// 1,000 entries are a long table: only the rows on screen are drawn.
const rowHeight = () => 57;

const ACTION_BADGES: Record<string, { label: string; className: string }> = {
  login: { label: "Login", className: "border-blue-500 text-blue-600 dark:text-blue-400" },
  create: { label: "Created", className: "border-green-500 text-green-600 dark:text-green-400" },
  update: { label: "Updated", className: "border-yellow-500 text-yellow-600 dark:text-yellow-400" },
  extend: {
    label: "Extended",
    className: "border-indigo-500 text-indigo-600 dark:text-indigo-400",
  },
  delete: { label: "Deleted", className: "border-red-500 text-red-600 dark:text-red-400" },
};

function ActionBadge({ id, action }: { id: string; action: string }) {
  const known = ACTION_BADGES[action];
  if (!known) {
    return (
      <span data-testid={`badge-action-${id}`} className="text-sm">
        {action}
      </span>
    );
  }
  return (
    <Badge variant="outline" data-testid={`badge-action-${id}`} className={known.className}>
      {known.label}
    </Badge>
  );
}

function DetailsCell({
  log,
  expanded,
  onToggle,
}: {
  log: ActivityLog;
  expanded: boolean;
  onToggle: () => void;
}) {
  if (!log.details) {
    return (
      <span data-testid={`text-details-${log.id}`} className="text-muted-foreground">
        -
      </span>
    );
  }
  const long = log.details.length > LONG_DETAILS;
  const chips = offerChips(log.details);
  return (
    <div className="space-y-1">
      <p
        data-testid={`text-details-${log.id}`}
        className={mergeClassNames(
          "whitespace-pre-wrap break-words text-sm",
          long && !expanded && "line-clamp-2",
        )}
      >
        {log.details}
      </p>
      {(chips.discount || chips.bonus) && (
        <div className="flex flex-wrap gap-1">
          {chips.discount && (
            <Badge variant="outline" className="border-green-500 text-green-600">
              <Percent className="mr-1 h-3 w-3" />
              {chips.discount}
            </Badge>
          )}
          {chips.bonus && (
            <Badge variant="outline" className="border-violet-500 text-violet-600">
              <Gift className="mr-1 h-3 w-3" />
              {chips.bonus}
            </Badge>
          )}
        </div>
      )}
      {long && (
        <Button
          variant="ghost"
          size="sm"
          className="h-6 px-2 text-xs"
          data-testid={`button-toggle-details-${log.id}`}
          onClick={onToggle}
        >
          {expanded ? (
            <>
              Show Less <ChevronUp className="ml-1 h-3 w-3" />
            </>
          ) : (
            <>
              Show More <ChevronDown className="ml-1 h-3 w-3" />
            </>
          )}
        </Button>
      )}
    </div>
  );
}

export function ActivityLogsPage() {
  const query = useQuery({
    queryKey: queryKeys.activityLogs,
    queryFn: () => storage.getActivityLogs(),
  });
  useReadFailureToast(query.error, "Could not load activity logs");
  const logs = query.data ?? EMPTY;

  const [filters, setFilters] = useState<ActivityFilters>(NO_FILTERS);
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(() => new Set());
  const set = (patch: Partial<ActivityFilters>) => setFilters((f) => ({ ...f, ...patch }));

  const choices = useMemo(() => filterChoices(logs), [logs]);
  const listed = useMemo(() => listedEntries(logs, filters), [logs, filters]);
  const filtered = anyFilterSet(filters);
  const getItemKey = useCallback((index: number) => listed[index]?.id ?? index, [listed]);
  const drawn = useVirtualRows<HTMLTableSectionElement>({
    count: listed.length,
    estimateSize: rowHeight,
    getItemKey,
    keepAs: "activity-logs",
  });
  const rows = drawn.rows.map((item) => ({ item, log: listed[item.index]! }));
  const blank = (height: number) =>
    height > 0 && (
      <tr aria-hidden="true" style={{ height }}>
        <td colSpan={5} className="p-0" />
      </tr>
    );

  const toggle = (id: string) =>
    setExpanded((current) => {
      const next = new Set(current);
      if (next.has(id)) next.delete(id);
      else next.add(id);
      return next;
    });

  if (query.isPending) {
    return (
      <div className="p-6">
        <h1 className="text-3xl font-bold">Activity History</h1>
        <p className="mt-2 text-muted-foreground">Loading activity logs...</p>
      </div>
    );
  }

  return (
    <div className="space-y-6 p-6" data-testid="page-activity-logs">
      <div>
        <h1 className="text-3xl font-bold" data-testid="text-page-title">
          Activity History
        </h1>
        <p className="text-muted-foreground">View and filter all admin and staff activity</p>
      </div>

      <Card data-testid="card-filters">
        <CardHeader>
          <CardTitle className="flex items-center gap-2">
            <Filter className="h-5 w-5" /> Filters & Search
          </CardTitle>
          <CardDescription>
            Search and filter activity logs by user, action, or entity type
          </CardDescription>
        </CardHeader>
        <CardContent className="space-y-4">
          <div className="relative">
            <Search className="absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground" />
            <Input
              className="pl-9"
              placeholder="Search by username, entity, or details..."
              data-testid="input-search"
              value={filters.search}
              onChange={(e) => set({ search: e.target.value })}
            />
          </div>
          <div className="grid gap-3 md:grid-cols-4">
            <Select value={filters.role} onValueChange={(role) => set({ role })}>
              <SelectTrigger data-testid="select-role-filter">
                <SelectValue placeholder="Filter by Role" />
              </SelectTrigger>
              <SelectContent>
                <SelectItem value="all">All Roles</SelectItem>
                <SelectItem value="admin">Admin Only</SelectItem>
                <SelectItem value="staff">Staff Only</SelectItem>
              </SelectContent>
            </Select>
            <Select value={filters.action} onValueChange={(action) => set({ action })}>
              <SelectTrigger data-testid="select-action-filter">
                <SelectValue placeholder="Filter by Action" />
              </SelectTrigger>
              <SelectContent>
                <SelectItem value="all">All Actions</SelectItem>
                {choices.actions.map((c) => (
                  <SelectItem key={c.value} value={c.value}>
                    {c.label}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
            <Select value={filters.entity} onValueChange={(entity) => set({ entity })}>
              <SelectTrigger data-testid="select-entity-filter">
                <SelectValue placeholder="Filter by Entity" />
              </SelectTrigger>
              <SelectContent>
                <SelectItem value="all">All Entities</SelectItem>
                {choices.entities.map((c) => (
                  <SelectItem key={c.value} value={c.value}>
                    {c.label}
                  </SelectItem>
                ))}
              </SelectContent>
            </Select>
            <div className="relative">
              <Calendar className="pointer-events-none absolute left-3 top-1/2 h-4 w-4 -translate-y-1/2 text-muted-foreground" />
              <Input
                type="date"
                className="pl-9"
                aria-label="Filter activity by date"
                data-testid="input-date-filter"
                value={filters.day}
                onChange={(e) => set({ day: e.target.value })}
              />
            </div>
          </div>
          {filtered && (
            <Button
              variant="outline"
              className="w-full"
              data-testid="button-clear-filters"
              onClick={() => setFilters(NO_FILTERS)}
            >
              <X className="mr-2 h-4 w-4" /> Clear Filters
            </Button>
          )}
          <div className="flex items-center gap-2 text-sm text-muted-foreground">
            <span data-testid="text-log-count">
              Showing {listed.length} of {logs.length} logs
            </span>
            {filtered && <Badge variant="secondary">Filtered</Badge>}
          </div>
        </CardContent>
      </Card>

      <Card data-testid="card-activity-table">
        <CardHeader>
          <CardTitle>Activity Logs</CardTitle>
          <CardDescription>
            All activity sorted by most recent. Click on details to expand.
          </CardDescription>
        </CardHeader>
        <CardContent>
          {listed.length === 0 ? (
            <p className="py-10 text-center text-muted-foreground" data-testid="text-no-logs">
              {filtered ? "No logs match your filters" : "No activity logs yet"}
            </p>
          ) : (
            <div className="h-[600px] overflow-auto">
              <Table {...tableRowCount(listed.length)}>
                <TableHeader className="sticky top-0 z-10 bg-background">
                  <TableRow {...HEADER_ROW_PLACE}>
                    <TableHead className="min-w-[140px]">Time</TableHead>
                    <TableHead className="w-[120px]">User</TableHead>
                    <TableHead className="w-[100px]">Action</TableHead>
                    <TableHead className="w-[100px]">Entity</TableHead>
                    <TableHead className="w-[250px]">Details</TableHead>
                  </TableRow>
                </TableHeader>
                <TableBody ref={drawn.listRef}>
                  {blank(drawn.paddingTop)}
                  {rows.map(({ item, log }) => (
                    <Fragment key={item.key}>
                      {blank(item.gapBefore)}
                      <TableRow
                        ref={drawn.measureRow}
                        data-index={item.index}
                        data-testid={`row-log-${log.id}`}
                        {...tableRowPlace(item.index)}
                      >
                        <TableCell
                          data-testid={`text-time-${log.id}`}
                          className="whitespace-nowrap"
                        >
                          <Calendar className="mr-1 hidden h-3 w-3 md:inline" />
                          {formatLogTime(log.createdAt)}
                        </TableCell>
                        <TableCell>
                          <div data-testid={`text-username-${log.id}`} className="font-medium">
                            {log.username}
                          </div>
                          {log.userRole === "admin" ? (
                            <Badge className="mt-1 bg-purple-600 text-white">Admin</Badge>
                          ) : (
                            <Badge variant="secondary" className="mt-1">
                              Staff
                            </Badge>
                          )}
                        </TableCell>
                        <TableCell>
                          <ActionBadge id={log.id} action={log.action} />
                        </TableCell>
                        <TableCell data-testid={`text-entity-${log.id}`}>
                          {log.entityType ? <Badge variant="outline">{log.entityType}</Badge> : "-"}
                        </TableCell>
                        <TableCell>
                          <DetailsCell
                            log={log}
                            expanded={expanded.has(log.id)}
                            onToggle={() => toggle(log.id)}
                          />
                        </TableCell>
                      </TableRow>
                    </Fragment>
                  ))}
                  {blank(drawn.paddingBottom)}
                </TableBody>
              </Table>
            </div>
          )}
        </CardContent>
      </Card>
    </div>
  );
}
