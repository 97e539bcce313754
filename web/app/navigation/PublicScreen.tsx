import { QueryClientProvider } from "@tanstack/react-query";
import { Suspense } from "react";
import { queryClient } from "@/data/queryClient";
import { TooltipProvider } from "@/ui/tooltip";
import { PageLoading } from "./PageLoading";
import { publicPages } from "./pageModules";
import { PublicNav } from "./PublicNav";
import type { PublicPage } from "./routes";

/**
 * The no-login pages other than the sign-in page, inside the query client and
 * tooltip providers they use. Its code loads when one of them is opened.
 */
export function PublicScreen({ target }: { target: Exclude<PublicPage, "login"> }) {
  const Page = publicPages[target].component();
  return (
    <QueryClientProvider client={queryClient}>
      <TooltipProvider>
        <div data-testid={`route-${target}`}>
          <Suspense fallback={<PageLoading />}>
            {target !== "status" && <PublicNav />}
            <Page />
          </Suspense>
        </div>
      </TooltipProvider>
    </QueryClientProvider>
  );
}
